#include "battle_screen/TableFocus.h"

#include "battle/CardAim.h"
#include "battle/CardObject.h"
#include "battle/MainCardProto.h"
#include "battle/TableSlots.h"
#include "host/SceneObject.h"
#include "ui/BaseUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

using QuillFrameWork::EnumCtrlerType;
using QuillFrameWork::SlotName;
using QuillHost::Vector2;

namespace {

// The body cards a player picks up, left to right as they lie.
constexpr SlotName kBodySlots[] = {SlotName::handL_empty, SlotName::mouth, SlotName::heart, SlotName::handR_empty};

QuillHost::SceneObject* viewOf(const CardObject* card) {
    return card && card->mainCardProto ? card->mainCardProto->gameObject() : nullptr;
}

bool isDirection(EnumCtrlerType key) {
    return key == EnumCtrlerType::Up || key == EnumCtrlerType::Down || key == EnumCtrlerType::Left ||
           key == EnumCtrlerType::Right;
}

// Where a slot lies on the table when its card has no view (tests): the
// table's rows, body at the bottom, the boss at the top.
Vector2 slotPlace(SlotName slot) {
    switch (slot) {
    case SlotName::handL_empty:
    case SlotName::handL: return {0.f, 0.f};
    case SlotName::heart: return {400.f, 0.f};
    case SlotName::handR_empty:
    case SlotName::handR: return {800.f, 0.f};
    case SlotName::eyeL: return {250.f, 150.f};
    case SlotName::mouth: return {400.f, 150.f};
    case SlotName::eyeR: return {550.f, 150.f};
    case SlotName::room1: return {100.f, 400.f};
    case SlotName::room2: return {400.f, 400.f};
    case SlotName::room3: return {700.f, 400.f};
    case SlotName::room11: return {100.f, 600.f};
    case SlotName::room21: return {400.f, 600.f};
    case SlotName::room31: return {700.f, 600.f};
    case SlotName::boss: return {400.f, 800.f};
    default: return {1000.f, 400.f};
    }
}

} // namespace

TableFocus::TableFocus(TableSlots& table, CardAim* aim) : table_(table), aim_(aim) {}

TableFocus::~TableFocus() {
    if (auto* view = markedView_.get())
        if (auto* mark = view->getComponent<MainCardProto>()) mark->setFocusMark(false);
}

bool TableFocus::isLive(const CardObject* card) const {
    if (!card) return false;
    return std::find(table_.cardObjectList.begin(), table_.cardObjectList.end(), card) != table_.cardObjectList.end() &&
           !card->isOver;
}

std::vector<CardObject*> TableFocus::bodyCards() const {
    std::vector<CardObject*> out;
    for (SlotName slot : kBodySlots) {
        auto it = table_.cardObjects.find(slot);
        if (it != table_.cardObjects.end() && isLive(it->second)) out.push_back(it->second);
    }
    return out;
}

std::vector<CardObject*> TableFocus::targets() const {
    std::vector<CardObject*> out;
    if (!held_) return out;
    for (const auto& [slot, card] : table_.cardObjects) {
        if (!isLive(card) || card == held_ || card->isInWaitQueue) continue;
        if (QuillHost::SceneObject* view = viewOf(card); view && !view->activeInHierarchy()) continue;
        if (held_->checkCanEnterAction(card)) out.push_back(card);
    }
    return out;
}

Vector2 TableFocus::placeOf(const CardObject* card) const {
    if (QuillHost::SceneObject* view = viewOf(card)) return view->position().xy();
    return slotPlace(card ? card->slotName() : SlotName::none);
}

CardObject* TableFocus::nearest(Vector2 to, const std::vector<CardObject*>& among) const {
    CardObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (CardObject* card : among) {
        float d = (placeOf(card) - to).length();
        if (d < bestDistance) {
            best = card;
            bestDistance = d;
        }
    }
    return best;
}

CardObject* TableFocus::next(CardObject* from, EnumCtrlerType key, const std::vector<CardObject*>& among) const {
    if (among.empty()) return nullptr;
    if (!from) return among.front();
    Vector2 origin = placeOf(from);
    // The windows' own direction score first; a card off the key's cone is
    // still reached by the half of the table that lies that way.
    auto pick = [&](bool cone) -> CardObject* {
        CardObject* best = nullptr;
        float bestScore = 0.f;
        for (CardObject* card : among) {
            if (card == from) continue;
            Vector2 at = placeOf(card);
            float score = QuillFrameWork::BaseUI::directionScore(key, origin, at);
            if (!cone && score == 0.f) {
                Vector2 d = at - origin;
                bool ahead = (key == EnumCtrlerType::Up && d.y > 0.f) || (key == EnumCtrlerType::Down && d.y < 0.f) ||
                             (key == EnumCtrlerType::Left && d.x < 0.f) || (key == EnumCtrlerType::Right && d.x > 0.f);
                if (ahead) score = d.x * d.x + d.y * d.y;
            }
            if (score == 0.f) continue;
            if (!best || score < bestScore) {
                best = card;
                bestScore = score;
            }
        }
        return best;
    };
    if (CardObject* card = pick(true)) return card;
    return pick(false);
}

EnumCtrlerType TableFocus::directionTo(const CardObject* card, bool across) const {
    if (!card || card == focused_) return EnumCtrlerType::None;
    const CardObject* from = focused_ ? focused_ : held_;
    if (!from) return EnumCtrlerType::Right;
    Vector2 d = placeOf(card) - placeOf(from);
    bool vertical = std::abs(d.y) >= std::abs(d.x);
    if (across) vertical = !vertical;
    if (vertical) return d.y > 0.f ? EnumCtrlerType::Up : EnumCtrlerType::Down;
    return d.x > 0.f ? EnumCtrlerType::Right : EnumCtrlerType::Left;
}

// --- focus -----------------------------------------------------------------------------

void TableFocus::focusBody(CardObject* card) {
    if (focused_ == card) return;
    if (isLive(focused_)) focused_->CardProtoOnPointerLeave(pointer_);
    focused_ = card;
    // As the pointer would: the card's tooltip shows.
    if (focused_) focused_->CardProtoOnPointerEnter(pointer_);
    refreshMarker();
}

void TableFocus::focusTarget(CardObject* card) {
    if (focused_ == card) return;
    if (isLive(focused_)) focused_->CardProtoOnPointerLeave(pointer_);
    focused_ = card;
    // Entering a target while a card is held shows the drop's preview.
    if (focused_) focused_->CardProtoOnPointerEnter(pointer_);
    refreshMarker();
}

bool TableFocus::pickUp(CardObject* card, Hold how) {
    if (!isLive(card) || !card->checkCanDrag()) return false;
    focusBody(card);
    card->CardProtoOnBeginDrag(pointer_);
    if (card->state() != CardObjectStatus::Drag) return false;
    held_ = card;
    hold_ = how;
    if (how == Hold::Keys) {
        if (aim_) aim_->aimAtTarget(true);
        // The marker goes to the nearest card the held one may act on.
        if (CardObject* target = nearest(placeOf(card), targets())) focusTarget(target);
    }
    refreshMarker();
    return true;
}

void TableFocus::drop() {
    CardObject* source = held_;
    CardObject* target = focused_ != held_ ? focused_ : nullptr;
    // The card under the "pointer" is the focused target; without one the
    // drop lands on nothing and no action comes of it.
    if (aim_ && target && aim_->getTargetCardObject() != target) target->CardProtoOnPointerEnter(pointer_);
    if (!target && isLive(focused_) && focused_ != source) focused_->CardProtoOnPointerLeave(pointer_);
    clearHold();
    source->CardProtoOnEndDrag(pointer_);
    if (isLive(target)) target->CardProtoOnPointerLeave(pointer_);
    focused_ = nullptr;
    focusBody(isLive(source) ? source : nullptr);
}

void TableFocus::putBack() {
    if (!held_) return;
    if (isLive(focused_) && focused_ != held_) {
        focused_->CardProtoOnPointerLeave(pointer_);
        focused_ = nullptr;
    }
    if (aim_ && aim_->getTargetCardObject() && aim_->getTargetCardObject() != held_)
        aim_->removeCardObj(aim_->getTargetCardObject());
    CardObject* source = held_;
    clearHold();
    source->CardProtoOnEndDrag(pointer_);
    focused_ = nullptr;
    focusBody(isLive(source) ? source : nullptr);
}

void TableFocus::clearHold() {
    held_ = nullptr;
    hold_ = Hold::None;
    if (aim_) aim_->aimAtTarget(false);
    if (auto* view = liftedView_.get())
        if (auto* proto = view->getComponent<MainCardProto>(); proto && view != markedView_.get()) proto->setFocusMark(false);
    liftedView_.reset();
}

// --- input ------------------------------------------------------------------------------

bool TableFocus::onKey(EnumCtrlerType key) {
    if (hold_ == Hold::Click) putBack();
    showMarker(true);
    if (isDirection(key)) {
        if (held_) {
            std::vector<CardObject*> among = targets();
            CardObject* from = focused_ && focused_ != held_ ? focused_ : held_;
            if (CardObject* to = next(from, key, among)) focusTarget(to);
        } else {
            std::vector<CardObject*> among = bodyCards();
            if (!isLive(focused_)) focusBody(among.empty() ? nullptr : among.front());
            else if (CardObject* to = next(focused_, key, among)) focusBody(to);
        }
        return true;
    }
    if (key == EnumCtrlerType::Yes) {
        if (held_) drop();
        else if (isLive(focused_)) pickUp(focused_, Hold::Keys);
        else focusBody(bodyCards().empty() ? nullptr : bodyCards().front());
        return true;
    }
    if (key == EnumCtrlerType::No && held_) {
        putBack();
        return true;
    }
    return false;
}

void TableFocus::onClick(CardObject* card) {
    if (hold_ == Hold::Keys) {
        putBack();
        return;
    }
    if (hold_ == Hold::None) {
        const std::vector<CardObject*> body = bodyCards();
        if (card && std::find(body.begin(), body.end(), card) != body.end()) {
            if (pickUp(card, Hold::Click) && viewOf(card)) {
                liftedView_ = viewOf(card)->weak();
                if (auto* proto = card->mainCardProto) proto->setFocusMark(true);
            }
        }
        return;
    }
    if (card && card != held_ && isLive(card) && held_->checkCanEnterAction(card)) {
        focusTarget(card);
        drop();
        return;
    }
    putBack();
}

void TableFocus::update() {
    if (held_) {
        // A drag refused on the way (the table lock closed) or ended by
        // the pointer leaves nothing held.
        if (!isLive(held_) || held_->state() != CardObjectStatus::Drag) {
            clearHold();
            focused_ = nullptr;
        } else {
            held_->CardProtoOnDragMove(pointer_);
            if (held_->state() != CardObjectStatus::Drag) {
                clearHold();
                focused_ = nullptr;
            } else if (hold_ == Hold::Keys && focused_ != held_ && !isLive(focused_)) {
                focused_ = nullptr;
                if (CardObject* target = nearest(placeOf(held_), targets())) focusTarget(target);
            }
        }
    } else if (focused_ && !isLive(focused_)) {
        focused_ = nullptr;
    }
    refreshMarker();
}

void TableFocus::showMarker(bool shown) {
    markerShown_ = shown;
    refreshMarker();
}

void TableFocus::refreshMarker() {
    QuillHost::SceneObject* want = nullptr;
    if (markerShown_ && isLive(focused_) && viewOf(focused_)) want = viewOf(focused_);
    QuillHost::SceneObject* had = markedView_.get();
    if (had == want) {
        if (auto* proto = want ? want->getComponent<MainCardProto>() : nullptr; proto && !proto->focusMarkShown())
            proto->setFocusMark(true);
        return;
    }
    if (had && had != liftedView_.get())
        if (auto* proto = had->getComponent<MainCardProto>()) proto->setFocusMark(false);
    markedView_.reset();
    if (want) {
        if (auto* proto = want->getComponent<MainCardProto>()) proto->setFocusMark(true);
        markedView_ = want->weak();
    }
}
