/*
 * Runs the window in which the player answers a card offer, from opening to the release of the
 * waiting work. SetUI copies the parameters, and OnStart then finds the parts, wires the buttons,
 * pauses the table and builds the card views. An answer goes through GetNewCard or AbandonNewCard,
 * and chosen_ lets just one through. The card is dealt at once, or handed to the source card to be
 * placed when that has ended. release undoes the pause and stops the work, whether the window is
 * closed or torn down.
 */
#include "battle_screen/PopupUI_ChoiceCard.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/CardParaObject.h"
#include "battle/QueueActionObject.h"
#include "battle/TableSlots.h"
#include "battle_screen/CardDisplayObject.h"
#include "battle_screen/BattleRecorder.h"
#include "battle_screen/FightUI.h"
#include "data/MainData.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "host/SceneParts.h"
#include "host/Button.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "presentation/AudioManager.h"
#include "ui/PopupUI.h"
#include "ui/UIManager.h"

#include <array>

namespace QuillFrameWork {

using QuillHost::Button;
using QuillHost::SceneObject;
using QuillHost::partAt;

namespace {

constexpr int kTextTitle = 90;
constexpr int kTextTakeNone = 91;
constexpr int kTextTake = 92;
constexpr int kTextWield = 93;
constexpr int kTextKeep = 94;
constexpr float kSeatWidth = 250.f;
constexpr float kArrowWidth = 80.f;

// Reads past the end yield one shared empty value, so a short parameter list acts like one with
// empty entries. It is static because a reference to it is returned.
const Value& paramAt(const ValueList& params, size_t index) {
    static const Value none;
    return index < params.size() ? params[index] : none;
}

int takeLabelOf(CardType type) {
    switch (type) {
    case CardType::Weapon_F: return kTextWield;
    case CardType::Extra: return kTextKeep;
    default: return kTextTake;
    }
}

std::string seatPath(int seat) { return "UIbox/seat" + std::to_string(seat); }

// Puts a fresh card of the record on the table by the battle screen's
// dealing rules: a mouth to `mouth`, an eye to both eyes (the left one is
// returned), anything else to the slot; forced, normal birth, level 0.
// Done here on the table itself until the battle screen's own DealCard
// (card id, slot) is there to call.
CardObject* dealThroughBattleScreen(TableSlots& table, int cardId, SlotName slot) {
    const CardData* record = cardId == 0 ? nullptr : MainData::Instance().findCardData(cardId);
    if (!record) return nullptr;
    // The table makes its own copy, so the master record in MainData is not the one put into play.
    CardData* copy = table.copyCardData(*record);
    switch (copy->cardType) {
    case CardType::Mouth: return table.addCardObject(SlotName::mouth, copy, true, CardBirthType::Normal, 0);
    case CardType::Eye: {
        // Both eyes are given the same copy of the record.
        CardObject* left = table.addCardObject(SlotName::eyeL, copy, true, CardBirthType::Normal, 0);
        table.addCardObject(SlotName::eyeR, copy, true, CardBirthType::Normal, 0);
        return left;
    }
    default: return table.addCardObject(slot, copy, true, CardBirthType::Normal, 0);
    }
}

// The chosen card takes the source's place; the source leaves it as a
// transformation rather than an ordinary death.
CardObject* replaceSourceWith(TableSlots& table, CardObject& source, CardData* copy) {
    // The slot is read first, so the add below does not depend on the source after its removal.
    SlotName slot = source.slotName();
    // The source is removed only while it still holds its slot; another card found there is not
    // mistaken for it.
    if (table.getCardObject(slot) == &source) table.removeCardObject(&source, false, CardDeathType::Transform);
    return table.addCardObject(slot, copy, true, CardBirthType::Transform, 0);
}

} // namespace

PopupUI_ChoiceCard::PopupUI_ChoiceCard() = default;
PopupUI_ChoiceCard::~PopupUI_ChoiceCard() = default;

// --- opening ------------------------------------------------------------------------

ValueList PopupUI_ChoiceCard::Params(CardObject* source, const std::vector<CardData*>& cards, FightUI* fightUI,
                                     QueueActionObject* work, CardObject* target) {
    // The offers form a nested list and so take up one position, which keeps the other parameters
    // at the fixed indexes SetUI reads.
    ValueList offers;
    for (CardData* card : cards) offers.push_back(Value::object(card));
    return {Value::object(source), Value(std::move(offers)), Value::object(fightUI), Value::object(work),
            Value::object(target)};
}

void PopupUI_ChoiceCard::ConnectTo(FightUI& fightUI) {
    // The raw pointer is stored in a callback of the very screen it points to, so it is not kept
    // beyond that screen by this object.
    FightUI* screen = &fightUI;
    fightUI.openCardChoice = [screen](CardObject* source, std::vector<CardData*> cards, QueueActionObject* work,
                                      CardObject* target) {
        UIManager& windows = UIManager::Instance();
        windows.OpenUI(EnumUIType::PopupUI_ChoiceCard, Params(source, cards, screen, work, target));
        if (windows.getUIObject(EnumUIType::PopupUI_ChoiceCard)) return;
        // Nobody could ever end the work otherwise, and the table would wait for good.
        Debuger::LogError("PopupUI_ChoiceCard could not be opened; the choice is skipped");
        if (work) work->stop();
    };
}

TableSlots* PopupUI_ChoiceCard::table() const {
    // A table that has gone since the window opened is not touched.
    return pausedTable_ && pausedTable_ == TableSlots::Ins ? pausedTable_ : nullptr;
}

void PopupUI_ChoiceCard::SetUI(const ValueList& params) {
    sourceObject = paramAt(params, 0).toObject<CardObject>();
    // The records are copied, so the offers stay valid whatever the caller does with its own. An
    // empty entry is skipped without leaving a gap: nothing, A, B puts A in seat 1 and B in seat
    // 2.
    cardDataList.clear();
    if (const ValueList* offers = paramAt(params, 1).asList()) {
        for (const Value& offer : *offers) {
            // The limit counts accepted offers, and the warning comes once because the loop ends
            // here.
            if (static_cast<int>(cardDataList.size()) == SeatCount) {
                Debuger::LogWarning("PopupUI_ChoiceCard shows three offers; the rest are left out");
                break;
            }
            if (const CardData* record = offer.toObject<CardData>()) cardDataList.push_back(*record);
        }
    }
    fightUI = paramAt(params, 2).toObject<FightUI>();
    queueObj = paramAt(params, 3).toObject<QueueActionObject>();
    targetObject = params.size() >= 5 ? params[4].toObject<CardObject>() : nullptr;
    // Remembered once, so that table() can later tell whether the same table is still the running
    // one. Without a battle screen, or with one that has no table, the running table is taken.
    pausedTable_ = fightUI && fightUI->tableSlots ? fightUI->tableSlots.get() : TableSlots::Ins;
    // Closed in the frame the chosen card is dealt: its memory goes later.
    owner().setFreedGradually(true);
    BaseUI::SetUI(params);
}

// --- set-up -------------------------------------------------------------------------

void PopupUI_ChoiceCard::OnStart() {
    changeType = 1;
    // The order matters from here on: the buttons and views need the parts found here, and
    // layOutSeats needs the seats that showCards has switched on or off.
    findParts();
    if (title) title->setText(TextLib::Instance().GetString(kTextTitle));
    setUpButtons();
    PopupUI::ShowKeyHints(owner());
    UIReady = true;
    pauseTable();
    showCards();
    layOutSeats();
    BaseUI::OnStart();
}

void PopupUI_ChoiceCard::findParts() {
    const SceneObject& root = owner();
    title = partAt<QuillHost::Text>(root, "UIbox/title");
    arrow = root.find("UIbox/arrow");
    btn1 = partAt<Button>(root, "UIbox/btn1");
    // These arrays hold the addresses of the members, so the loop can fill numbered fields by
    // index.
    std::array<Button**, 3> buttons{&btn2, &btn3, &btn4};
    std::array<SceneObject**, 4> places{&card0Pt, &card1Pt, &card2Pt, &card3Pt};
    std::array<QuillHost::Text**, 4> contents{&content0, &content1, &content2, &content3};
    for (int seat = 0; seat <= SeatCount; ++seat) {
        // Seat 2 leads to card2Pt, content2 and btn3 below UIbox/seat2. Seat 0, the compared card,
        // has no button, and button numbers run one ahead of seats because button 1 takes none.
        std::string base = seatPath(seat) + "/";
        *places[static_cast<size_t>(seat)] = root.find(base + "card" + std::to_string(seat) + "Pt");
        *contents[static_cast<size_t>(seat)] = partAt<QuillHost::Text>(root, base + "content" + std::to_string(seat));
        if (seat > 0)
            *buttons[static_cast<size_t>(seat - 1)] = partAt<Button>(root, base + "btn" + std::to_string(seat + 1));
    }
}

const CardData* PopupUI_ChoiceCard::offerAt(int seat) const {
    // Seats count from 1 and the list from 0. Seat 0 and seats beyond the offers give null, which
    // callers treat as an empty seat.
    if (seat < 1 || seat > static_cast<int>(cardDataList.size())) return nullptr;
    return &cardDataList[static_cast<size_t>(seat - 1)];
}

void PopupUI_ChoiceCard::setUpButtons() {
    TextLib& texts = TextLib::Instance();
    if (btn1) {
        PopupUI::SetTextAt(btn1->owner(), "Text", texts.GetString(kTextTakeNone));
        btnDic[TakeNoneId] = btn1;
        // The handler is registered under this window, so release can remove it by the same key.
        btn1->onClick.add(this, [this] { AbandonNewCard(); });
    }
    std::array<Button*, 3> buttons{btn2, btn3, btn4};
    for (int seat = 1; seat <= SeatCount; ++seat) {
        Button* button = buttons[static_cast<size_t>(seat - 1)];
        const CardData* offer = offerAt(seat);
        // An empty seat is hidden and takes no focus.
        if (!button || !offer) continue;
        PopupUI::SetTextAt(button->owner(), "Text", texts.GetString(takeLabelOf(offer->cardType)));
        // Only seats with an offer are entered, so EnterNowBtn cannot pick an empty one.
        btnDic[seat + 1] = button;
        button->onClick.add(this, [this, seat] { GetNewCard(seat); });
    }
}

void PopupUI_ChoiceCard::pauseTable() {
    TableSlots* live = table();
    if (!live) return;
    live->setTweenTimeScale(TimeScaleKey, 0.f);
    // Set only when the pause was really applied, so release does not lift one that this window
    // never made.
    paused_ = true;
}

void PopupUI_ChoiceCard::showCards() {
    SceneObject* targetSeat = card0Pt ? card0Pt->parent() : nullptr;
    // The target belongs to the battle, so it is shown only while the paused table is still the
    // running one.
    bool showTarget = targetObject && targetObject->cardData && table();
    if (showTarget) addView(*targetObject->cardData, card0Pt, content0, targetObject);
    // A point's parent is its whole seat, so switching that off hides the card, its text and its
    // button together.
    if (targetSeat) targetSeat->setActive(showTarget);
    if (arrow) arrow->setActive(showTarget);
    std::array<SceneObject*, 3> places{card1Pt, card2Pt, card3Pt};
    std::array<QuillHost::Text*, 3> contents{content1, content2, content3};
    for (int seat = 1; seat <= SeatCount; ++seat) {
        SceneObject* place = places[static_cast<size_t>(seat - 1)];
        const CardData* offer = offerAt(seat);
        if (offer) addView(*offer, place, contents[static_cast<size_t>(seat - 1)], nullptr);
        if (SceneObject* seatObject = place ? place->parent() : nullptr) seatObject->setActive(offer != nullptr);
    }
}

void PopupUI_ChoiceCard::addView(const CardData& record, SceneObject* place, QuillHost::Text* content,
                                 const CardObject* numbersFrom) {
    auto view = BaseObject::create<CardDisplayObject>();
    view->cardData = record;
    view->pt = place;
    view->content = content;
    // The kind of number holder depends on the card type, so it is created from the record before
    // being filled.
    std::shared_ptr<CardActiveData> numbers = CardParaObject::createActiveData(record.cardType);
    // A card on the table shows its present numbers, which may differ from its record; an offer
    // shows the record's values for level 0.
    if (numbersFrom && numbersFrom->activeData) {
        const CardActiveData& from = *numbersFrom->activeData;
        numbers->init(from.cardPoint(), from.maxPoint, from.cardLife(), from.cardDef());
    } else {
        numbers->init(record.getCurrentPoint(0), record.getCurrentMaxPoint(0), record.getCurrentLife(0),
                      record.getCurrentDef(0));
    }
    view->activeData = std::move(numbers);
    view->start();
    cardObjectList.push_back(std::move(view));
    // A card without skills says nothing: no blank slip under it.
    const bool saysSomething = content && !content->text().empty();
    if (SceneObject* seat = place ? place->parent() : nullptr)
        if (SceneObject* slip = seat->find("contentSlip")) slip->setActive(saysSomething);
}

// The shown seats sit side by side around the middle, the compared card
// and its arrow first.
void PopupUI_ChoiceCard::layOutSeats() {
    // With a compared card and two offers the widths are 250, 80, 250 and 250, in all 830. The row
    // starts at -415, and the centres fall at -290, -125, 40 and 290.
    std::vector<std::pair<SceneObject*, float>> row;
    for (int seat = 0; seat <= SeatCount; ++seat) {
        SceneObject* seatObject = owner().find(seatPath(seat));
        // Hidden seats take no width, so the rest close up around the middle.
        if (!seatObject || !seatObject->activeSelf()) continue;
        row.emplace_back(seatObject, kSeatWidth);
        if (seat == 0 && arrow && arrow->activeSelf()) row.emplace_back(arrow, kArrowWidth);
    }
    float width = 0.f;
    for (auto& item : row) width += item.second;
    float left = -width / 2.f;
    for (auto& [object, itemWidth] : row) {
        if (QuillHost::RectTransform* rect = object->rectTransform())
            rect->setAnchoredPosition({left + itemWidth / 2.f, rect->anchoredPosition().y});
        // The edge moves on even when an object has no rect, so its space stays reserved.
        left += itemWidth;
    }
}

// --- choosing -----------------------------------------------------------------------

void PopupUI_ChoiceCard::EnterNowBtn() {
    // An id without a usable button is ignored. Otherwise button 3, for example, means seat 2.
    if (!btnDic.count(NowBtnID)) return;
    if (NowBtnID == TakeNoneId) AbandonNewCard();
    else GetNewCard(NowBtnID - 1);
}

void PopupUI_ChoiceCard::GetNewCard(int seat) {
    // A second click, or one after the release, must not deal another card.
    if (chosen_ || released_) return;
    const CardData* offer = offerAt(seat);
    if (!offer) {
        Debuger::LogWarning("PopupUI_ChoiceCard has no card in seat " + std::to_string(seat));
        return;
    }
    // Set after the empty seat check, so a wrong seat leaves the window open for another answer,
    // but before anything is dealt, so a repeated call finds it set.
    chosen_ = true;
    // The button number is recorded, not the seat: seat 2 is stored as 3.
    recordChoice(seat + 1);
    CardData record = *offer;
    TableSlots* live = table();
    if (!live) {
        Debuger::LogError("PopupUI_ChoiceCard: no running battle for card " + std::to_string(record.id));
        Close();
        return;
    }
    CardObject* made = nullptr;
    switch (record.cardType) {
    // These three types have slots of their own and do not replace the source card. They are dealt
    // afresh by id, not from the window's copy.
    case CardType::Extra: made = dealThroughBattleScreen(*live, record.id, SlotName::extra); break;
    case CardType::Mouth: made = dealThroughBattleScreen(*live, record.id, SlotName::mouth); break;
    case CardType::Eye: made = dealThroughBattleScreen(*live, record.id, SlotName::eyeL); break;
    default:
        // A source that is still in play has to end first, so the card is placed later by the
        // callback and there is nothing to check here.
        if (sourceObject && !sourceObject->isOver) {
            placeAfterSourceEnds(record);
            Close();
            return;
        }
        made = placeAtOnce(record);
        break;
    }
    // The loot mark and level are set on the card object after dealing, since a card dealt by id
    // comes from the master record and not from this offer.
    if (made) made->setTempLootLevel(record.tempLootMark, record.tempLootLevel);
    else Debuger::LogError("PopupUI_ChoiceCard could not put card " + std::to_string(record.id) + " on the table");
    // Closing comes last: release stops the queued work, and by then the card is already on the
    // table.
    Close();
}

void PopupUI_ChoiceCard::placeAfterSourceEnds(const CardData& record) {
    CardObject* source = sourceObject;
    // The source's own table comes first, as the card must land where the source lies.
    TableSlots* home = source->tableSlots ? source->tableSlots : table();
    // Copied now, because the window's own records will be gone when the callback runs. For the
    // same reason the callback captures values and table objects, but not this window.
    CardData* copy = home->copyCardData(record);
    std::string mark = record.tempLootMark;
    int level = record.tempLootLevel;
    // Runs after this window has gone; the table may have gone too.
    auto place = home->guard([home, source, copy, mark, level] {
        CardObject* made = replaceSourceWith(*home, *source, copy);
        if (made) made->setTempLootLevel(mark, level);
        else Debuger::LogError("PopupUI_ChoiceCard could not put card " + std::to_string(copy->id) + " on the table");
    });
    source->tryEnterPrepareOver(CardDeathType::Transform, place);
}

CardObject* PopupUI_ChoiceCard::placeAtOnce(const CardData& record) {
    // A source that is already over is replaced straight away, in its own slot.
    if (sourceObject) {
        TableSlots* home = sourceObject->tableSlots ? sourceObject->tableSlots : table();
        return replaceSourceWith(*home, *sourceObject, home->copyCardData(record));
    }
    TableSlots* live = table();
    CardData* copy = live->copyCardData(record);
    if (CardObject* made = live->addCardObject(SlotName::room2, copy, false, CardBirthType::Transform, 0)) return made;
    // The middle room is taken: the chosen card is not thrown away.
    for (SlotName slot : DealSlotNameList)
        if (!live->getCardObject(slot)) return live->addCardObject(slot, copy, false, CardBirthType::Transform, 0);
    return nullptr;
}

void PopupUI_ChoiceCard::AbandonNewCard() {
    if (chosen_ || released_) return;
    // Taking none is an answer too: it blocks later clicks and is recorded as button 1, but
    // nothing is dealt.
    chosen_ = true;
    recordChoice(TakeNoneId);
    Close();
}

void PopupUI_ChoiceCard::recordChoice(int button) {
    // The pointer is compared with the running screen before it is used, so a battle screen that
    // has been replaced is not called.
    if (fightUI && fightUI == FightUI::Instance && fightUI->recorder()) fightUI->recorder()->chose(button);
}

void PopupUI_ChoiceCard::Close() {
    // Asking again while the window is closing, or after its object was destroyed, has no effect.
    if (State() == EnumObjectState::Closing || owner().isDestroyed()) return;
    UIManager::Instance().CloseUI(GetUIType(), gameObject());
}

// --- closing ------------------------------------------------------------------------

void PopupUI_ChoiceCard::release(bool returnViews) {
    // Both OnRelease and destroyAction come here; the first call does the work and decides
    // returnViews.
    if (released_) return;
    released_ = true;
    // Without returnViews neither the buttons nor the views are called, as the host is already
    // tearing the window down.
    for (Button* button : {btn1, btn2, btn3, btn4})
        if (button && returnViews) button->onClick.removeAll(this);
    for (auto& view : cardObjectList)
        if (returnViews) view->stop();
    cardObjectList.clear();
    TableSlots* live = table();
    // table() is asked again, so a table that ended while the window was open is not touched.
    if (live && paused_) {
        live->setTweenTimeScale(TimeScaleKey, 1.f);
        live->removeTweenTimeScaleKey(TimeScaleKey);
    }
    paused_ = false;
    // The work belongs to the battle: once that has gone, so has the work.
    if (queueObj && (live || !pausedTable_)) queueObj->stop();
    queueObj = nullptr;
}

void PopupUI_ChoiceCard::OnRelease() {
    // Released before the base class closes down, while the parts this window uses are still its
    // own.
    release(true);
    BaseUI::OnRelease();
}

void PopupUI_ChoiceCard::destroyAction() {
    release(false);
    BaseUI::destroyAction();
}

void PopupUI_ChoiceCard::OnPlayOpenUIAudio() { AudioManager::Instance().PlaySound(gameObject(), EnumSoundType::UI_paper); }

void PopupUI_ChoiceCard::OnPlayCloseUIAudio() { AudioManager::Instance().PlaySound(EnumSoundType::UI_paper); }

void PopupUI_ChoiceCard::ShowKeyboardOrGamePad(bool isKeyboard) {
    BaseUI::ShowKeyboardOrGamePad(isKeyboard);
    PopupUI::ShowKeyHintsFor(owner(), isKeyboard);
}

} // namespace QuillFrameWork
