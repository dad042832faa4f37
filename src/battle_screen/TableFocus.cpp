/*
 * Drives the cards' drag entry points from key presses and clicks instead of a moving pointer.
 * Input picks a card, pickUp begins its drag, focusOn sends enter and leave to possible targets,
 * and drop or putBack ends the drag. The state between calls is the focused card, the held card
 * with the way it was lifted, and weak references to the views that carry a mark. held_ and hold_
 * are set and cleared together, and update has to run each frame to notice drags that ended
 * elsewhere and cards that left the table.
 */
#include "battle_screen/TableFocus.h"

#include "battle/CardAim.h"
#include "battle/CardObject.h"
#include "battle/MainCardProto.h"
#include "battle/TableSlots.h"
#include "host/SceneObject.h"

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
    // Any slot not listed, SlotName::none included, lands to the right of the others at the height
    // of the first room row.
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
    // The address is looked up in the table's list before isOver is read, so a stored pointer to a
    // card that has left the list is not dereferenced. Other methods rely on this when they test
    // focused_ or held_.
    return std::find(table_.cardObjectList.begin(), table_.cardObjectList.end(), card) != table_.cardObjectList.end() &&
           !card->isOver;
}

std::vector<CardObject*> TableFocus::bodyCards() const {
    std::vector<CardObject*> out;
    // The result keeps the order of kBodySlots, so front() is the leftmost live body card; onKey
    // uses it as the starting focus.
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
        // The held card, waiting cards and cards with a hidden view are sorted out first; a card
        // without a view stays in. The held card's own rule then decides, so the list can change
        // from one call to the next.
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
        // The strict comparison keeps the earlier card on a tie, and an empty list gives null.
        float d = (placeOf(card) - to).length();
        if (d < bestDistance) {
            best = card;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<std::vector<CardObject*>> TableFocus::rows(std::vector<CardObject*> cards) const {
    // Top row first, each row left to right; a card joins the row whose
    // first card lies within half a card's height of it.
    std::sort(cards.begin(), cards.end(), [&](const CardObject* a, const CardObject* b) {
        return placeOf(a).y > placeOf(b).y;
    });
    std::vector<std::vector<CardObject*>> out;
    for (CardObject* card : cards) {
        // Heights are measured from the row's first card, not from the previous one, so a row
        // cannot creep downwards. With heights 150, 100 and 60, the second joins (50 apart) but
        // the third opens a new row (90 is over 80), although it lies only 40 below the second.
        if (out.empty() || placeOf(out.back().front()).y - placeOf(card).y > kRowTolerance) out.emplace_back();
        out.back().push_back(card);
    }
    for (auto& row : out)
        std::sort(row.begin(), row.end(), [&](const CardObject* a, const CardObject* b) {
            return placeOf(a).x < placeOf(b).x;
        });
    return out;
}

namespace {

// Row and place in the row of a card (-1, -1 when absent).
std::pair<int, int> locate(const std::vector<std::vector<CardObject*>>& rows, const CardObject* card) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t i = 0; i < rows[r].size(); ++i)
            if (rows[r][i] == card) return {int(r), int(i)};
    return {-1, -1};
}

} // namespace

CardObject* TableFocus::next(CardObject* from, EnumCtrlerType key, const std::vector<CardObject*>& among) const {
    if (among.empty()) return nullptr;
    if (!from) return among.front();
    // The table as rows: left and right walk along a row, up and down go to
    // the card of the next row that lies nearest across, so every card is
    // reached. The card the marker comes from takes its place in the rows
    // even when it is not one of them (the held card).
    std::vector<CardObject*> cards = among;
    if (std::find(cards.begin(), cards.end(), from) == cards.end()) cards.push_back(from);
    // from is in the list by now, so locate finds it and r and i are valid indexes. By the
    // fallback places, the body cards form two rows: the mouth alone above, then left hand, heart
    // and right hand.
    auto table = rows(cards);
    auto [r, i] = locate(table, from);
    auto isCandidate = [&](const CardObject* card) {
        return card != from && std::find(among.begin(), among.end(), card) != among.end();
    };
    if (key == EnumCtrlerType::Left || key == EnumCtrlerType::Right) {
        const int step = key == EnumCtrlerType::Left ? -1 : 1;
        // Starts beside from and passes over cards that are not candidates. There is no
        // wrap-around: at the end of the row the result is null and the caller leaves the focus
        // where it is.
        for (int j = i + step; j >= 0 && j < int(table[r].size()); j += step)
            if (isCandidate(table[r][j])) return table[r][j];
        return nullptr;
    }
    if (key != EnumCtrlerType::Up && key != EnumCtrlerType::Down) return nullptr;
    const int step = key == EnumCtrlerType::Up ? -1 : 1;
    const float x = placeOf(from).x;
    // A row without a candidate is skipped, not treated as the edge. From the mouth at x 400, Down
    // reaches the heart at 400; if the heart is gone, both hands are 400 away and the left one
    // wins, because rows run left to right and only a smaller distance replaces best.
    for (int q = r + step; q >= 0 && q < int(table.size()); q += step) {
        CardObject* best = nullptr;
        for (CardObject* card : table[q])
            if (isCandidate(card) && (!best || std::abs(placeOf(card).x - x) < std::abs(placeOf(best).x - x))) best = card;
        if (best) return best;
    }
    return nullptr;
}

EnumCtrlerType TableFocus::directionTo(const CardObject* card, bool across) const {
    const CardObject* from = focused_ ? focused_ : held_;
    if (!card || card == from) return EnumCtrlerType::None;
    // With neither focus nor held card, onKey answers any direction key by focusing the first body
    // card, so Down serves as well as another.
    if (!from) return EnumCtrlerType::Down;
    std::vector<CardObject*> cards = held_ ? targets() : bodyCards();
    // Both ends are added when missing, so neither locate below can return -1. The const_cast only
    // fits the list's element type; the cards are just measured.
    for (const CardObject* c : {from, card})
        if (std::find(cards.begin(), cards.end(), c) == cards.end()) cards.push_back(const_cast<CardObject*>(c));
    auto table = rows(cards);
    auto [fromRow, fromPlace] = locate(table, from);
    auto [toRow, toPlace] = locate(table, card);
    // A difference in rows decides first. From the left hand to the mouth this gives Up, and with
    // across set it gives Right, since both have place 0 in their rows and only a smaller place
    // means Left.
    bool vertical = fromRow != toRow;
    if (across) vertical = !vertical;
    if (vertical) return toRow < fromRow ? EnumCtrlerType::Up : EnumCtrlerType::Down;
    return toPlace < fromPlace ? EnumCtrlerType::Left : EnumCtrlerType::Right;
}

// --- focus -----------------------------------------------------------------------------

void TableFocus::focusOn(CardObject* card) {
    if (focused_ == card) return;
    // Leave goes to the old card before enter goes to the new one, and only if the old one is
    // still on the table. The new card is not checked here, so callers must pass a live card or
    // null.
    if (isLive(focused_)) focused_->CardProtoOnPointerLeave(pointer_);
    focused_ = card;
    // As the pointer would: the card's tooltip shows, and with a card held
    // the drop's preview.
    if (focused_) focused_->CardProtoOnPointerEnter(pointer_);
    tipShown_ = focused_ ? tipOf(focused_) : std::string();
    refreshMarker();
}

std::string TableFocus::tipOf(CardObject* card) {
    CardObject* shown = card->getAimPicCardObj();
    return (shown ? shown : card)->getTipText();
}

void TableFocus::refreshTip() {
    // Only the keys' focus: under the mouse the pointer's own hover rules.
    if (held_ || !markerShown_ || !isLive(focused_) || focused_->state() == CardObjectStatus::Drag) return;
    std::string now = tipOf(focused_);
    if (now == tipShown_) return;
    tipShown_ = now;
    focused_->CardProtoOnPointerLeave(pointer_);
    focused_->CardProtoOnPointerEnter(pointer_);
}

bool TableFocus::pickUp(CardObject* card, Hold how) {
    if (!isLive(card) || !card->checkCanDrag()) return false;
    focusOn(card);
    card->CardProtoOnBeginDrag(pointer_);
    // The begin call can refuse, so the card's state is what tells whether a drag runs. held_ is
    // set only after this test; on refusal nothing is held, though the focus stays on the card.
    if (card->state() != CardObjectStatus::Drag) return false;
    held_ = card;
    hold_ = how;
    if (how == Hold::Keys) {
        if (aim_) aim_->aimAtTarget(true);
        // The marker goes to the nearest card the held one may act on.
        if (CardObject* target = nearest(placeOf(card), targets())) focusOn(target);
    }
    refreshMarker();
    return true;
}

// Needs a held card; the callers check that. The source and target are copied to locals because
// clearHold wipes held_ before the drag ends.
void TableFocus::drop() {
    CardObject* source = held_;
    CardObject* target = focused_ != held_ ? focused_ : nullptr;
    // The card under the "pointer" is the focused target; without one the
    // drop lands on nothing and no action comes of it.
    if (aim_ && target && aim_->getTargetCardObject() != target) target->CardProtoOnPointerEnter(pointer_);
    if (!target && isLive(focused_) && focused_ != source) focused_->CardProtoOnPointerLeave(pointer_);
    clearHold();
    source->CardProtoOnEndDrag(pointer_);
    // Ending the drag may remove either card from the table, so both are tested again from here
    // on.
    if (isLive(target)) target->CardProtoOnPointerLeave(pointer_);
    // Clearing the focus first keeps focusOn from sending the target a second leave, and from
    // returning early when the source itself had the focus.
    focused_ = nullptr;
    focusOn(isLive(source) ? source : nullptr);
}

void TableFocus::putBack() {
    if (!held_) return;
    // The target is left and taken out of the aim before the drag ends, so that the end call finds
    // no card to act on. Does nothing when no card is held, so it can be called at any time.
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
    focusOn(isLive(source) ? source : nullptr);
}

void TableFocus::clearHold() {
    held_ = nullptr;
    hold_ = Hold::None;
    if (aim_) aim_->aimAtTarget(false);
    // When the lifted view is also the marked one, its mark stays on and refreshMarker decides
    // about it later.
    if (auto* view = liftedView_.get())
        if (auto* proto = view->getComponent<MainCardProto>(); proto && view != markedView_.get()) proto->setFocusMark(false);
    liftedView_.reset();
}

// --- input ------------------------------------------------------------------------------

bool TableFocus::onKey(EnumCtrlerType key) {
    // The mouse button is read as a key too; the clicks are handled apart.
    if (key == EnumCtrlerType::MouseL || key == EnumCtrlerType::Fire3) return false;
    // A key press cancels a click hold and is then handled with empty hands. If the heart was
    // lifted by a click, Right first puts it back with the focus on it, then moves the focus to
    // the right hand.
    if (hold_ == Hold::Click) putBack();
    showMarker(true);
    if (isDirection(key)) {
        if (held_) {
            std::vector<CardObject*> among = targets();
            // If the focus is not on a target, the walk starts from the held card's own place.
            CardObject* from = focused_ && focused_ != held_ ? focused_ : held_;
            if (CardObject* to = next(from, key, among)) focusOn(to);
        } else {
            std::vector<CardObject*> among = bodyCards();
            if (!isLive(focused_)) focusOn(among.empty() ? nullptr : among.front());
            else if (CardObject* to = next(focused_, key, among)) focusOn(to);
        }
        // The key counts as used even if there was no card to move to.
        return true;
    }
    if (key == EnumCtrlerType::Yes) {
        if (held_) drop();
        else if (isLive(focused_)) pickUp(focused_, Hold::Keys);
        else focusOn(bodyCards().empty() ? nullptr : bodyCards().front());
        return true;
    }
    // "No" is taken only while a card is held; otherwise the result is false and the caller may
    // use the key.
    if (key == EnumCtrlerType::No && held_) {
        putBack();
        return true;
    }
    return false;
}

void TableFocus::onClick(CardObject* card) {
    // A click during a key hold only cancels it; the clicked card is not lifted by the same click.
    if (hold_ == Hold::Keys) {
        putBack();
        return;
    }
    if (hold_ == Hold::None) {
        const std::vector<CardObject*> body = bodyCards();
        if (card && std::find(body.begin(), body.end(), card) != body.end()) {
            if (pickUp(card, Hold::Click) && viewOf(card)) {
                // The lifted view is remembered apart from the marker, so its mark shows even
                // while the marker is off, and refreshMarker leaves it alone when the marker moves
                // on.
                liftedView_ = viewOf(card)->weak();
                if (auto* proto = card->mainCardProto) proto->setFocusMark(true);
            }
        }
        return;
    }
    if (card && card != held_ && isLive(card) && held_->checkCanEnterAction(card)) {
        // The focus must move first, because drop takes its target from focused_.
        focusOn(card);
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
            // The drag is already over here, so the hold is cleared without another end call.
            clearHold();
            focused_ = nullptr;
        } else {
            // The move call can itself end the drag, hence the second look at the state.
            held_->CardProtoOnDragMove(pointer_);
            if (held_->state() != CardObjectStatus::Drag) {
                clearHold();
                focused_ = nullptr;
            } else if (hold_ == Hold::Keys && focused_ != held_ && !isLive(focused_)) {
                // The target has gone while the card is still held. With no other target the focus
                // stays null, so this branch runs again each frame until one turns up.
                focused_ = nullptr;
                if (CardObject* target = nearest(placeOf(held_), targets())) focusOn(target);
            }
        }
    } else if (focused_ && !isLive(focused_)) {
        focused_ = nullptr;
    }
    refreshTip();
    refreshMarker();
}

bool TableFocus::tryOut(CardObject* source, CardObject* target, const std::function<void()>& read) {
    // Refused while a card is held, since the trial needs the one hold for itself.
    if (held_ || !isLive(source) || !isLive(target) || source == target) return false;
    CardObject* hadFocus = focused_;
    const bool hadMarker = markerShown_;
    bool tried = false;
    if (pickUp(source, Hold::Keys)) {
        focusOn(target);
        // The aim has the last word: read runs only if the aim really points at the target, so
        // without an aim the result is false.
        tried = aim_ && aim_->getTargetCardObject() == target;
        if (tried) read();
        putBack();
    }
    // Runs after a failed pickUp too, because that may already have moved the focus to source. The
    // old focus is tested again before it is restored.
    focusOn(isLive(hadFocus) ? hadFocus : nullptr);
    showMarker(hadMarker);
    return tried;
}

void TableFocus::showMarker(bool shown) {
    markerShown_ = shown;
    refreshMarker();
}

void TableFocus::refreshMarker() {
    QuillHost::SceneObject* want = nullptr;
    if (markerShown_ && isLive(focused_)) {
        // The card the player sees there: a hand's held card covers the hand.
        CardObject* shown = focused_->getAimPicCardObj();
        want = viewOf(isLive(shown) ? shown : focused_);
        if (!want) want = viewOf(focused_);
    }
    QuillHost::SceneObject* had = markedView_.get();
    // On an unchanged view the mark is switched on only if something else turned it off, so
    // repeated calls each frame cost little. Both being null also ends here.
    if (had == want) {
        if (auto* proto = want ? want->getComponent<MainCardProto>() : nullptr; proto && !proto->focusMarkShown())
            proto->setFocusMark(true);
        return;
    }
    // The old mark goes off before the new one goes on, except on a card lifted by a click, whose
    // mark lasts until clearHold.
    if (had && had != liftedView_.get())
        if (auto* proto = had->getComponent<MainCardProto>()) proto->setFocusMark(false);
    markedView_.reset();
    if (want) {
        if (auto* proto = want->getComponent<MainCardProto>()) proto->setFocusMark(true);
        markedView_ = want->weak();
    }
}
