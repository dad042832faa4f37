/*
 * Plays the card battle through simulated devices: it reads what the game shows and answers with
 * pointer, key or pad input. The session's own frames go through stepFrame, which also drops the
 * reach results of the frame before and keeps the battle's result once its screen has gone. The
 * reading half (tableState, settleFacts, allowedDrags) and the acting half (drag, choose, click)
 * share the lookups fight, table, cardIn and viewOf, which give null when there is no battle. A
 * move picks its way by the input kind, and its StepOutcome says why it failed.
 */
#include "tools/GameSimSession.h"

#include "battle/CardActQueueObject.h"
#include "battle/CardAim.h"
#include "battle/CardObject.h"
#include "battle/CardSkill.h"
#include "battle/DealCardObject.h"
#include "battle/TableRest.h"
#include "battle/TableSlots.h"
#include "battle_screen/FightUI.h"
#include "battle_screen/TableFocus.h"
#include "battle/MainCardProto.h"
#include "data/CardData.h"
#include "data/CardSkillData.h"
#include "data/MainData.h"
#include "core/EnumTable.h"
#include "host/Button.h"
#include "host/Host.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "presentation/GameSettings.h"
#include "ui/BaseUI.h"
#include "battle_screen/PopupUI_ChoiceCard.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>

namespace QuillTools {
namespace {

using QuillFrameWork::BaseUI;
using QuillFrameWork::EnumUIType;
using QuillFrameWork::SlotName;
using QuillFrameWork::UIManager;

// Windows that can stand above the battle screen and take the player's input.
constexpr EnumUIType kPopupKinds[] = {EnumUIType::PopupUI_ChoiceCard, EnumUIType::PopupUI, EnumUIType::PopupUI_Debug,
                                      EnumUIType::BlackMask, EnumUIType::SystemUI, EnumUIType::ConfigUI};

// Gives null for a window that exists but is hidden, so callers see only windows that are shown.
BaseUI* windowOf(EnumUIType kind) {
    if (!UIManager::HasInstance()) return nullptr;
    QuillHost::SceneObject* object = UIManager::Instance().getUIObject(kind);
    if (!object || !object->activeInHierarchy()) return nullptr;
    return object->getComponent<BaseUI>();
}

// Fills out in place: the settle reads the table every frame, and a card
// read into its own earlier picture allocates nothing.
void readCardState(CardObject& card, CardState& out) {
    // Each field is written on both branches, because out may still hold another card's values
    // from an earlier frame.
    out.id = card.cardData ? card.cardData->id : 0;
    keepOrAssign(out.type, QuillFrameWork::enumName(card.cardType()));
    if (card.activeData) {
        out.point = card.activeData->cardPoint();
        out.maxPoint = card.activeData->maxPoint;
        out.life = card.activeData->cardLife();
        out.defence = card.activeData->cardDef();
        out.round = card.activeData->round;
        // Either a positive count or the test flag is enough to show the card as shielded.
        out.shielded = card.activeData->invincibleCount() > 0 || card.activeData->testInvincible;
    } else {
        out.point = out.maxPoint = out.life = out.defence = out.round = 0;
        out.shielded = false;
    }
    cardStateName(card.state(), out.state);
    out.skills.clear();
    for (CardSkill* skill : card.skillObjectList) {
        if (!skill || skill->isOver) continue;
        out.skills.push_back({skill->skillData ? skill->skillData->id : 0, skill->value()});
    }
}

// The slots of the table into out's map, keeping the entries both have.
void readSlots(const std::map<SlotName, CardObject*>& cards, std::map<SlotName, CardState>& out) {
    // Walks both maps in step, relying on their common slot order. If out holds slots 1 and 3 and
    // the table 2 and 3, then 1 is erased, 2 is put in before 3, and 3 is refilled in place.
    auto at = out.begin();
    for (const auto& [slot, card] : cards) {
        // A slot with a null card is passed over, so an entry left from before is erased by a
        // later slot or by the final erase.
        if (!card) continue;
        while (at != out.end() && at->first < slot) at = out.erase(at);
        if (at == out.end() || at->first != slot) at = out.emplace_hint(at, slot, CardState{});
        readCardState(*card, at->second);
        ++at;
    }
    // What is left lies behind the table's last card and belongs to slots that are now empty.
    out.erase(at, out.end());
}

std::string slotText(SlotName slot) { return std::string(QuillFrameWork::enumName(slot)); }

} // namespace

// Makes its own headless devices and holds keepAlive for as long as the session lives. devices_ is
// set from *ownDevices_, so ownDevices_ has to stay declared before it. The step given to hand_
// captures this, so a moved or copied session would step the old one.
GameSimSession::GameSimSession(QuillHost::Host& host, QuillHost::NullBackend& backend, std::function<void()> step,
                               std::shared_ptr<void> keepAlive, std::function<BattleResult()> lastResult)
    : host_(host), ownDevices_(SimDevices::headless(backend)), devices_(*ownDevices_), step_(std::move(step)),
      lastResultOf_(std::move(lastResult)), keepAlive_(std::move(keepAlive)),
      hand_(host, devices_, [this] { stepFrame(); }) {}

// Works on devices that the caller owns, so they have to outlive the session.
GameSimSession::GameSimSession(QuillHost::Host& host, SimDevices& devices, std::function<void()> step,
                               std::function<BattleResult()> lastResult)
    : host_(host), devices_(devices), step_(std::move(step)), lastResultOf_(std::move(lastResult)),
      hand_(host, devices_, [this] { stepFrame(); }) {}

GameSimSession::~GameSimSession() = default;

// Runs one frame of the game and does the bookkeeping that hangs on it. Calling step_ directly
// would leave old reach results in use, miss a frame in the count and might lose the battle's
// result.
void GameSimSession::stepFrame() {
    // Whether a battle is up is asked before the step, so with timeBattleOnly_ the frame that
    // opens the battle is not timed and the one that closes it is.
    if (frameTimes_ && (!timeBattleOnly_ || fight())) {
        auto threadMicros = [] {
            timespec t{};
            ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            // Both timings are in microseconds: 2 s and 500 ns give 2000000.5.
            return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
        };
        auto started = std::chrono::steady_clock::now();
        double cpuStarted = threadMicros();
        step_();
        frameTimes_->cpu.push_back(threadMicros() - cpuStarted);
        frameTimes_->wall.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
    } else {
        step_();
    }
    ++frames_;
    // Things may have moved in the step, so points found before it no longer hold.
    reachThisFrame_.clear();
    // The battle screen goes soon after the battle has a result; its
    // result is kept.
    if (FightUI* f = fight(); f && f->battleResult != BattleResult::None) lastResult_ = f->battleResult;
    else if (!f && lastResultOf_ && lastResult_ == BattleResult::None) lastResult_ = lastResultOf_();
}

// Hit tests are costly and the same object is asked for several times in a frame, so the answer is
// kept until the next step. A miss is kept as well, as an empty optional.
std::optional<QuillHost::Vector2> GameSimSession::reach(const QuillHost::SceneObject& object) const {
    auto it = reachThisFrame_.find(&object);
    if (it != reachThisFrame_.end()) return it->second;
    return reachThisFrame_[&object] = hand_.reach(object);
}

FightUI* GameSimSession::fight() const { return FightUI::Instance; }

TableSlots* GameSimSession::table() const {
    FightUI* f = fight();
    return f && f->tableSlots ? f->tableSlots.get() : nullptr;
}

// An empty slot, a slot that is not in the map and a missing table all give null.
CardObject* GameSimSession::cardIn(SlotName slot) const {
    TableSlots* t = table();
    if (!t) return nullptr;
    auto it = t->cardObjects.find(slot);
    return it == t->cardObjects.end() ? nullptr : it->second;
}

QuillHost::SceneObject* GameSimSession::viewOf(const CardObject* card) const {
    return card && card->mainCardProto ? card->mainCardProto->gameObject() : nullptr;
}

// When several of these windows are shown, the order of kPopupKinds decides, so the card choice
// comes before the others.
BaseUI* GameSimSession::openPopup() const {
    for (EnumUIType kind : kPopupKinds)
        if (BaseUI* window = windowOf(kind)) return window;
    return nullptr;
}

// --- the picture ---------------------------------------------------------------------

// The open windows into out: those outside the focus stack first, then the
// stack from the bottom up.
static void readOpenWindows(std::vector<std::string>& out) {
    // Counts the names written so far. Strings already in out are written over rather than made
    // anew, and the resize at the end cuts off what a longer earlier list left behind.
    size_t n = 0;
    auto add = [&](EnumUIType kind) {
        if (n == out.size()) out.emplace_back();
        keepOrAssign(out[n++], QuillFrameWork::enumName(kind));
    };
    if (UIManager::HasInstance()) {
        UIManager& windows = UIManager::Instance();
        // Collected first, because a window in the focus stack may also stand in dicOpenUIs and
        // would otherwise be listed twice.
        std::vector<EnumUIType> stacked;
        for (const auto& ref : windows.ctrlActiveUIs)
            if (BaseUI* window = ref.get(); window && !window->isDestroyed() && !window->owner().isDestroyed())
                stacked.push_back(window->GetUIType());
        for (const auto& [kind, object] : windows.dicOpenUIs)
            if (object.get() && std::find(stacked.begin(), stacked.end(), kind) == stacked.end()) add(kind);
        for (EnumUIType kind : stacked) add(kind);
    }
    out.resize(n);
}

TableState GameSimSession::tableState() {
    TableState out;
    readTableState(out);
    return out;
}

// Fills a picture that the caller may use again from frame to frame. Whatever the game does not
// show now has to be cleared here, or the earlier frame's value would stay in it.
void GameSimSession::readTableState(TableState& out) {
    BaseUI* top = QuillFrameWork::UIManager::Instance().TopCtrlerUI();
    if (top) keepOrAssign(out.window, QuillFrameWork::enumName(top->GetUIType()));
    else out.window.clear();
    readOpenWindows(out.windows);
    FightUI* f = fight();
    // Reset before the branches, since without a battle or a table nothing below sets it.
    out.order = 0;
    out.talking = false;
    if (!f) {
        // With the battle screen gone, the result comes from what stepFrame kept, so a finished
        // game still shows how it ended.
        keepOrAssign(out.battleResult, QuillFrameWork::enumName(lastResult_));
        out.state.clear();
        out.popup.reset();
        out.slots.clear();
        return;
    }
    keepOrAssign(out.battleResult, QuillFrameWork::enumName(f->battleResult));
    fightStateName(f->state(), out.state);
    out.talking = f->isInTalking;
    if (BaseUI* popup = openPopup()) {
        // A popup already in the picture is reused with its strings and list; a new one is made
        // only when there was none.
        PopupState& p = out.popup ? *out.popup : out.popup.emplace();
        keepOrAssign(p.kind, QuillFrameWork::enumName(popup->GetUIType()));
        p.cards.clear();
        // Only the card choice has cards to list; for other windows the list stays empty.
        if (auto* choice = dynamic_cast<QuillFrameWork::PopupUI_ChoiceCard*>(popup))
            for (const auto& record : choice->cardDataList) p.cards.push_back(record.id);
    } else {
        out.popup.reset();
    }
    if (TableSlots* t = table()) {
        out.order = t->order_now;
        readSlots(t->cardObjects, out.slots);
    } else {
        out.slots.clear();
    }
}

Awaited GameSimSession::awaited() {
    // An answer is awaited only where the player can give it: a window
    // that is ready with a button the pointer reaches, a dialogue line
    // typed out or a mask that waits, not under a cover that is still
    // fading away.
    if (BaseUI* popup = openPopup()) {
        // Ready, past its opening and reading its keys (they come a moment
        // after it takes the focus).
        bool takesInput = popup->UIReady && popup->State() == QuillFrameWork::EnumObjectState::Ready &&
                          popup->CtrlerIsActive();
        // An open pop-up hides whatever is below it: while it takes no input the answer is None,
        // even if a dialogue or the mask is waiting.
        if (!takesInput || popupButtons().empty()) return Awaited::None;
        return popup->GetUIType() == EnumUIType::PopupUI_ChoiceCard ? Awaited::CardChoice : Awaited::Question;
    }
    FightUI* f = fight();
    if (!f) return Awaited::None;
    auto reachable = [&](QuillHost::Button* button) {
        return button && button->gameObject()->activeInHierarchy() && reach(*button->gameObject()).has_value();
    };
    if (f->isInTalking && f->isTalkingLineShown() && reachable(f->talkingGoOnBtn)) return Awaited::Talk;
    if (f->isBlackMaskWaitingClick() && reachable(f->blackMaskButton)) return Awaited::Mask;
    return Awaited::None;
}

// Gathers what decides whether the table has come to rest. It returns as soon as the remaining
// facts do not matter, and those keep the defaults of SettleFacts, so a change to the defaults
// changes what the early returns mean.
SettleFacts GameSimSession::settleFacts() {
    SettleFacts facts;
    FightUI* f = fight();
    TableSlots* t = table();
    if (!f || !t) {
        // Without a screen or its table there is nothing to inspect, and only the kept result can
        // say that the game is over.
        facts.hasResult = lastResult_ != BattleResult::None;
        facts.battleShown = false;
        facts.playerMayAct = false;
        return facts;
    }
    facts.hasResult = f->battleResult != BattleResult::None;
    if (BaseUI* top = UIManager::Instance().TopCtrlerUI()) facts.topWindowTakesKeys = top->CtrlerIsActive();
    facts.answerAwaited = awaited() != Awaited::None;
    if (facts.hasResult) return facts;
    TableRest rest = TableRest::of(*t, f->dealCardObject.get());
    // Read before the return for an awaited answer, so shots, timers and strikes still under way
    // are reported even while a window is open.
    facts.nothingInFlight = rest.noProjectile && rest.noTimer && rest.noStrike;
    // The window's own holds on the table do not count, but a card that
    // is still on its way out under it does.
    if (facts.answerAwaited) return facts;
    facts.tableLockOpen = rest.lockOpen;
    facts.lockKeys = rest.lockKeys;
    facts.actQueueEmpty = rest.actQueueEmpty && rest.playerActionCounted;
    facts.workQueueEmpty = rest.workQueueEmpty;
    facts.dealerReady = rest.dealerReady;
    facts.cardsAtRest = rest.cardsAtRest();
    for (CardObject* card : rest.moving)
        facts.comingIn.push_back(slotText(card->slotName()) + " " + std::to_string(card->cardData ? card->cardData->id : 0) +
                                 " " + cardStateName(card->state()));
    // Looking for a legal drag needs hit tests, so it is left until the table rests, and the first
    // one found is enough.
    if (rest.atRest()) facts.playerMayAct = !allowedDrags(true, true).empty();
    return facts;
}

// Lists only buttons that a click would work on now: enabled ones that the pointer can reach. The
// result is empty when no pop-up is open or it is not ready yet.
std::vector<int> GameSimSession::popupButtons() {
    std::vector<int> out;
    BaseUI* popup = openPopup();
    if (!popup || !popup->UIReady) return out;
    for (const auto& [id, button] : popup->btnDic) {
        if (!button || !button->interactable()) continue;
        if (reach(button->owner())) out.push_back(id);
    }
    return out;
}

// Tries each ordered pair of cards against the game's own rules and then, if reachable is set,
// against the pointer. With firstOnly it stops at the first pair, which is all that settleFacts
// needs.
std::vector<DragOption> GameSimSession::allowedDrags(bool reachable, bool firstOnly) const {
    std::vector<DragOption> out;
    TableSlots* t = table();
    if (!t) return out;
    // Keeps the answer per card for this call, as one card may be the target of many sources.
    std::map<const CardObject*, bool> reached;
    auto canReach = [&](const CardObject* card) {
        if (!reachable) return true;
        auto it = reached.find(card);
        if (it != reached.end()) return it->second;
        QuillHost::SceneObject* view = viewOf(card);
        bool ok = view && reach(*view).has_value();
        reached[card] = ok;
        return ok;
    };
    // The rules first, the hit tests (the costly part) only for pairs they allow.
    for (const auto& [fromSlot, source] : t->cardObjects) {
        if (!source || source->isOver || !source->checkCanDrag()) continue;
        for (const auto& [ontoSlot, target] : t->cardObjects) {
            if (!target || target == source || target->isOver) continue;
            if (!source->checkCanEnterAction(target)) continue;
            // A source out of reach rules out all its pairs, so the inner loop ends; a target out
            // of reach rules out only this one.
            if (!canReach(source)) break;
            if (!canReach(target)) continue;
            out.push_back({fromSlot, ontoSlot, source->getCardEventType(target)});
            if (firstOnly) return out;
        }
    }
    return out;
}

std::vector<DragOption> GameSimSession::legalDrags() { return allowedDrags(true, false); }

// Reads the record of a card by its id, without a card on the table. An unknown id gives nullopt.
std::optional<CardRecordInfo> GameSimSession::cardRecord(int id) {
    const QuillFrameWork::CardData* record = QuillFrameWork::MainData::Instance().findCardData(id);
    if (!record) return std::nullopt;
    CardRecordInfo out;
    out.id = record->id;
    out.type = record->cardType;
    out.point = record->getCurrentPoint(0);
    out.maxPoint = record->getCurrentMaxPoint(0);
    out.life = record->getCurrentLife(0);
    out.actionCount = record->actionCount;
    const struct {
        int id;
        int value;
        bool isDefault;
    } skills[] = {{record->cardSkillID_1_init, record->getCurrentSkill1Value(0), record->cardSkill1_isDefault},
                  {record->cardSkillID_2_init, record->getCurrentSkill2Value(0), record->cardSkill2_isDefault}};
    for (const auto& skill : skills) {
        // An id of 0 means that the skill place is empty.
        if (skill.id == 0) continue;
        // Counted before the skill's record is looked up. A non-default skill without a record
        // adds to activeSkills but not to skills, so the two need not agree.
        if (!skill.isDefault) ++out.activeSkills;
        const QuillFrameWork::CardSkillData* data = QuillFrameWork::MainData::Instance().findCardSkillData(skill.id);
        if (data)
            out.skills.push_back({skill.id, data->eftType, skill.value, data->conditionType, data->costType,
                                  data->eftTarget, skill.isDefault});
    }
    return out;
}

// --- the hands -----------------------------------------------------------------------

bool GameSimSession::queued(const CardObject* source, const CardObject* target) const {
    // Both ends have to match: an action of the same source on another card is not the drop that
    // was asked for.
    TableSlots* t = table();
    if (!t) return false;
    return std::any_of(t->actQueueObjectList.begin(), t->actQueueObjectList.end(), [&](const CardActQueueObject* q) {
        return q && q->sourceObject == source && q->targetObject == target;
    });
}

// Moves the pointer onto the target and asks the game's aim whether it has caught that card. False
// means that the view is missing or out of reach, or that the aim did not catch it within the
// given tries.
bool GameSimSession::hoverOnto(CardObject* target, int tries) {
    FightUI* f = fight();
    for (int i = 0; i < tries; ++i) {
        QuillHost::SceneObject* view = viewOf(target);
        if (!view) return false;
        // Asked again in each round, as the point from the round before may no longer lie on the
        // card.
        auto point = reach(*view);
        if (!point) return false;
        // The table tilts while a card is held; aim again until it settles.
        hand_.moveTo(*point, 2);
        if (f && f->aimProto() && f->aimProto()->touchCardObj == target) return true;
    }
    return false;
}

namespace {

// Copies the values the game has worked out for the pending action. Cards without preview data are
// left out, so an empty result means that no card would be touched.
DragPreview previewOn(const TableSlots& table) {
    DragPreview p;
    for (const auto& [slot, card] : table.cardObjects) {
        if (!card || !card->previewActiveData) continue;
        const CardActiveData& n = *card->previewActiveData;
        p.cards[slot] = {n.cardPoint(), n.cardLife(), n.cardDef(), n.isOver(), n.round,
                         n.invincibleCount() > 0 || n.testInvincible};
    }
    return p;
}

} // namespace

std::optional<DragPreview> GameSimSession::previewWithoutPointer(CardObject* source, CardObject* target) {
    FightUI* f = fight();
    if (!f || !f->tableFocus() || !table()) return std::nullopt;
    std::optional<DragPreview> out;
    // The preview is read inside the callback, while the game has the action tried out. If tryOut
    // does not call back, out stays empty.
    f->tableFocus()->tryOut(source, target, [&] { out = previewOn(*table()); });
    return out;
}

// Shows what a drag would do without making it. By pointer, the card is really picked up and held
// over the target, so frames pass and the card has to be let go again; the other way leaves the
// pointer alone.
std::optional<DragPreview> GameSimSession::preview(const DragOption& drag) {
    CardObject* source = cardIn(drag.from);
    CardObject* target = cardIn(drag.onto);
    if (previewsWithoutPointer_) {
        if (!source || !target) return std::nullopt;
        return previewWithoutPointer(source, target);
    }
    QuillHost::SceneObject* view = viewOf(source);
    if (!source || !target || !view) return std::nullopt;
    auto from = reach(*view);
    if (!from) return std::nullopt;
    hand_.pickUp(*from);
    std::optional<DragPreview> out;
    // The card has to be in the Drag state before aiming makes sense. If it was not picked up, out
    // stays empty, but the button is still released below.
    if (source->state() == CardObjectStatus::Drag && hoverOnto(target, 3)) out = previewOn(*table());
    // Let go where nothing takes the drop, so no action comes of it.
    if (auto away = hand_.emptySpot()) hand_.moveTo(*away, 1);
    hand_.release();
    return out;
}

std::string GameSimSession::unreachable(SlotName slot, const QuillHost::SceneObject& view) const {
    return unreachable("the card in " + slotText(slot), view);
}

// Builds the failure text by testing the centre of the view and naming what takes the pointer
// there instead. It is meant for a view that reach has already turned down.
std::string GameSimSession::unreachable(const std::string& what, const QuillHost::SceneObject& view) const {
    std::string out = "the pointer cannot reach " + what;
    const QuillHost::RectTransform* rect = view.rectTransform();
    if (!view.activeInHierarchy() || !rect) return out + " (its view is not shown)";
    QuillHost::Vector2 centre = rect->worldRect().center();
    out += ": at its centre (" + std::to_string(std::lround(centre.x)) + ", " + std::to_string(std::lround(centre.y)) + ")";
    QuillHost::SceneObject* hit = host_.pointer().raycast(centre);
    if (!hit) return out + " nothing takes the pointer";
    // The pointer usually hits some part inside a card, so the card is looked for among the
    // parents and named by its slot.
    if (MainCardProto* other = hit->getComponentInParent<MainCardProto>(); other && other->cardObject)
        return out + " it lands on the card in " + slotText(other->cardObject->slotName());
    std::string path = hit->name();
    int up = 0;
    // Puts up to three parents in front of the name: a hit on "icon" under table, card and face
    // reads "table/card/face/icon".
    for (QuillHost::SceneObject* o = hit->parent(); o && up < 3; o = o->parent(), ++up) path = o->name() + "/" + path;
    return out + " it lands on " + path;
}

StepOutcome GameSimSession::drag(SlotName from, SlotName onto) {
    switch (inputKind()) {
    case InputKind::Keys:
    // Both go the same way; pressKey chooses between keyboard and pad for each press.
    case InputKind::Pad: return dragByKeys(from, onto);
    case InputKind::Click: return dragByClicks(from, onto);
    case InputKind::Drag: break;
    }
    return dragByPointer(from, onto);
}

// Checks that the drop became an action: either this very pair waits in the queue, or the source
// is already acting. Without this, a drop that the game ignored would pass for a move.
StepOutcome GameSimSession::dropTaken(CardObject* source, const CardObject* target, SlotName from, SlotName onto) {
    // The cards as they were picked: the action may already have moved them.
    if (!queued(source, target) && source->state() != CardObjectStatus::CardAction)
        return StepOutcome::failure("the game did not take the drop of " + slotText(from) + " onto " + slotText(onto));
    return StepOutcome::success();
}

// Presses on the source, holds while aiming and releases over the target. Whatever happens after
// the pick-up, the button is released before the method returns, so a failed drag does not leave
// the pointer holding a card.
StepOutcome GameSimSession::dragByPointer(SlotName from, SlotName onto) {
    CardObject* source = cardIn(from);
    CardObject* target = cardIn(onto);
    if (!source) return StepOutcome::failure("slot " + slotText(from) + " holds no card");
    if (!target) return StepOutcome::failure("slot " + slotText(onto) + " holds no card");
    QuillHost::SceneObject* sourceView = viewOf(source);
    QuillHost::SceneObject* targetView = viewOf(target);
    if (!sourceView || !targetView)
        return StepOutcome::failure("the card in " + slotText(sourceView ? onto : from) + " has no view on the table");
    auto start = reach(*sourceView);
    if (!start) return StepOutcome::failure(unreachable(from, *sourceView));
    // Tested before the pick-up, so a covered target fails with nothing in hand.
    if (!reach(*targetView)) return StepOutcome::failure(unreachable(onto, *targetView));
    hand_.pickUp(*start);
    const bool picked = source->state() == CardObjectStatus::Drag;
    const bool aimed = picked && hoverOnto(target, 3);
    // Releasing over some card might start an action nobody asked for, so after a failed aim the
    // pointer first moves to an empty spot.
    if (!aimed) {
        if (auto away = hand_.emptySpot()) hand_.moveTo(*away, 1);
    }
    hand_.release();
    // The failures are told apart only now, after the release; picked goes first because aimed is
    // false as well when the pick-up failed.
    if (!picked) return StepOutcome::failure("the card in " + slotText(from) + " cannot be dragged now");
    if (!aimed) return StepOutcome::failure("the card in " + slotText(onto) + " does not take the card in " + slotText(from));
    return dropTaken(source, target, from, onto);
}

// Success means that the click was sent to a point where the object is hit. Whether the game did
// anything with it is for the caller to find out.
StepOutcome GameSimSession::clickObject(QuillHost::SceneObject* object, const std::string& what) {
    if (!object || !object->activeInHierarchy()) return StepOutcome::failure(what + " is not shown");
    auto at = reach(*object);
    if (!at) return StepOutcome::failure(unreachable(what, *object));
    hand_.click(*at);
    return StepOutcome::success();
}

StepOutcome GameSimSession::choose(int button) {
    BaseUI* popup = openPopup();
    if (!popup) return StepOutcome::failure("no pop-up is open");
    // A copy of the name is kept because it goes into each of the messages below.
    const std::string kind(QuillFrameWork::enumName(popup->GetUIType()));
    auto it = popup->btnDic.find(button);
    if (it == popup->btnDic.end() || !it->second)
        return StepOutcome::failure(kind + " has no button " + std::to_string(button));
    // Asked ahead of the click, which would otherwise be sent to a disabled button and reported as
    // a success.
    if (!it->second->interactable()) return StepOutcome::failure("button " + std::to_string(button) + " of " + kind + " is disabled");
    if (playsByFocus()) return pressByKeys(*popup, button, "button " + std::to_string(button) + " of " + kind);
    return clickObject(it->second->gameObject(), "button " + std::to_string(button) + " of " + kind);
}

// The name is used only in the message for a key that is not known, which arrives here as None.
StepOutcome GameSimSession::tapKey(QuillHost::KeyCode key, const std::string& name) {
    if (key == QuillHost::KeyCode::None) return StepOutcome::failure("there is no key \"" + name + "\"");
    // Keys count as the keyboard, as a player's would.
    QuillFrameWork::GameSettings::setKeyboardOrGamePad(true);
    pressKey(key);
    return StepOutcome::success();
}

// Presses a numbered button of the window, or closes the window when id is 0. It works on any
// window by its type, while choose takes whichever pop-up is open.
StepOutcome GameSimSession::clickWindow(QuillFrameWork::EnumUIType window, int id) {
    const std::string kind(QuillFrameWork::enumName(window));
    QuillHost::SceneObject* object = QuillFrameWork::UIManager::Instance().getUIObject(window);
    auto* ui = object ? object->getComponent<BaseUI>() : nullptr;
    if (!ui) return StepOutcome::failure(kind + " is not open");
    if (playsByFocus()) {
        // The keys' own way: the arrows onto the button and Return; "No"
        // closes the window.
        if (id != 0) return pressByKeys(*ui, id, "button " + std::to_string(id) + " of " + kind);
        if (!waitForKeys(*ui)) return StepOutcome::failure(kind + " takes no keys");
        pressKey(QuillHost::KeyCode::Escape);
        return StepOutcome::success();
    }
    if (id == 0) {
        // The close button, which the windows do not number.
        for (const char* path : {"UIbox/clsBtn", "UIbox/btnCls", "box/btnCls", "box/clsBtn"})
            if (QuillHost::SceneObject* close = object->find(path)) {
                StepOutcome done = clickObject(close, "the close button of " + kind);
                // The click needs one more frame to land, so that the caller finds the window as
                // it is afterwards.
                if (done.ok) stepFrame();
                // The first path that exists decides; if its button cannot be clicked, the others
                // are not tried.
                return done;
            }
        return StepOutcome::failure(kind + " has no close button");
    }
    auto it = ui->btnDic.find(id);
    if (it == ui->btnDic.end() || !it->second) {
        // Disabled buttons stand in a table of their own, so one of them can be told apart from a
        // number that does not exist.
        if (ui->disBtnDic.count(id)) return StepOutcome::failure("button " + std::to_string(id) + " of " + kind + " is disabled");
        return StepOutcome::failure(kind + " has no button " + std::to_string(id));
    }
    StepOutcome done = clickObject(it->second->gameObject(), "button " + std::to_string(id) + " of " + kind);
    if (done.ok) stepFrame(); // the click lands in the next frame
    return done;
}

// Tells whether a window can be given input now. The battle screen counts as ready once it has
// started; the others have to be ready, active for keys and past the wait for them.
bool GameSimSession::windowReady(QuillFrameWork::EnumUIType window) {
    if (window == QuillFrameWork::EnumUIType::FightUI) {
        FightUI* f = fight();
        return f && f->isStart;
    }
    QuillHost::SceneObject* object = QuillFrameWork::UIManager::Instance().getUIObject(window);
    auto* ui = object ? object->getComponent<BaseUI>() : nullptr;
    if (!ui || !ui->UIReady || !ui->CtrlerIsActive() || ui->waitToCtrlerIsActive) return false;
    // The start screen takes input once the room has stopped and its buttons show.
    if (auto* start = dynamic_cast<QuillFrameWork::StartUI*>(ui))
        return start->baseState() == StartUIStatus::Stay && start->btns && start->btns->activeInHierarchy();
    return true;
}

// Answers the black mask or a dialogue line. By keys both are the same Return, so the state is
// checked first to make sure that the press goes to what was asked for.
StepOutcome GameSimSession::click(ScenarioStep::ClickTarget target) {
    FightUI* f = fight();
    if (!f) return StepOutcome::failure("there is no battle screen");
    if (playsByFocus()) {
        // Return (pad A) answers the mask and the dialogue.
        if (target == ScenarioStep::ClickTarget::Mask && !f->isBlackMaskWaitingClick())
            return StepOutcome::failure("the black mask waits for nothing");
        if (target == ScenarioStep::ClickTarget::Talk && !f->isInTalking) return StepOutcome::failure("no dialogue runs");
        if (!waitForKeys(*f)) return StepOutcome::failure("the battle screen takes no keys");
        pressKey(QuillHost::KeyCode::Return);
        return StepOutcome::success();
    }
    if (target == ScenarioStep::ClickTarget::Mask)
        return clickObject(f->blackMaskButton ? f->blackMaskButton->gameObject() : f->blackMask, "the black mask");
    // Asked before the button, so the message says that no dialogue runs rather than that its
    // button is not shown.
    if (!f->isInTalking) return StepOutcome::failure("no dialogue runs");
    return clickObject(f->talkingGoOnBtn ? f->talkingGoOnBtn->gameObject() : nullptr, "the dialogue's go-on button");
}

} // namespace QuillTools
