/*
 * Offers battle test tools: a list of all card records, a preview of one of them, and buttons that
 * act on the running battle or the saved progress. OnStart finds the parts, wires the buttons and
 * builds one list entry per record. ChoiceCard sets the preview, and PutOutNewCard deals whatever
 * is previewed, so a card has to be chosen first. The entries point into cardDataList, which must
 * therefore stay unchanged while they exist.
 */
#include "battle_screen/PopupUI_Debug.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "battle_screen/CardDisplayObject.h"
#include "battle_screen/FightUI.h"
#include "data/MainData.h"
#include "core/Debuger.h"
#include "host/SceneParts.h"
#include "host/Button.h"
#include "host/Host.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "presentation/AudioManager.h"
#include "ui/PopupUI.h"
#include "battle_screen/TestAddCardBtnNode.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <array>

namespace QuillFrameWork {

using QuillHost::Button;
using QuillHost::SceneObject;
using QuillHost::partAt;

PopupUI_Debug::PopupUI_Debug() = default;
PopupUI_Debug::~PopupUI_Debug() = default;

// Looked up on each call, so the tools act on the battle running now; null when there is none.
TableSlots* PopupUI_Debug::table() const { return TableSlots::Ins; }

void PopupUI_Debug::SetUI(const ValueList& params) {
    // Opening without parameters is allowed and leaves the battle screen null.
    fightUI = params.empty() ? nullptr : params[0].toObject<FightUI>();
    BaseUI::SetUI(params);
}

// --- set-up -------------------------------------------------------------------------

void PopupUI_Debug::OnStart() {
    changeType = 1;
    // Parts have to be found before the buttons are hooked and the texts cleared; a missing one is
    // skipped by the null checks.
    findParts();
    hookButtons();
    PopupUI::ShowKeyHints(owner());
    setDebugText("");
    if (cardContent) cardContent->setText("");
    buildCardList();
    UIReady = true;
    BaseUI::OnStart();
}

void PopupUI_Debug::findParts() {
    const SceneObject& root = owner();
    btnListPt = root.find("UIbox/list/content");
    btnNodeProto = root.find("UIbox/btnNodeProto");
    btn1 = partAt<Button>(root, "UIbox/btn1");
    btn2 = partAt<Button>(root, "UIbox/btn2");
    btn3 = partAt<Button>(root, "UIbox/btn3");
    btn4 = partAt<Button>(root, "UIbox/btn4");
    closeBtn = partAt<Button>(root, "UIbox/closeBtn");
    cardPt = root.find("UIbox/cardPt");
    cardContent = partAt<QuillHost::Text>(root, "UIbox/cardContent");
    debugText = partAt<QuillHost::Text>(root, "UIbox/debugText");
}

void PopupUI_Debug::hookButtons() {
    std::array<Button*, 4> buttons{btn1, btn2, btn3, btn4};
    // The ids must match the cases in EnterNowBtn. The close button gets no id, so it is reached
    // by its own click only.
    for (int id = 1; id <= 4; ++id)
        if (Button* button = buttons[static_cast<size_t>(id - 1)]) btnDic[id] = button;
    if (btn1) btn1->onClick.add(this, [this] { PutOutNewCard(); });
    if (btn2) btn2->onClick.add(this, [this] { UnlockAllLevels(); });
    if (btn3) btn3->onClick.add(this, [this] { LockHP(true); });
    if (btn4) btn4->onClick.add(this, [this] { LockHP(false); });
    if (closeBtn) closeBtn->onClick.add(this, [this] { Close(); });
}

void PopupUI_Debug::buildCardList() {
    cardDataList.clear();
    for (const auto& [id, record] : MainData::Instance().cardDatas) cardDataList.push_back(record);
    // Sorted by id, so the list does not depend on the order in which the container yields its
    // records.
    std::stable_sort(cardDataList.begin(), cardDataList.end(),
                     [](const CardData& a, const CardData& b) { return a.id < b.id; });
    if (!btnListPt || !btnNodeProto) {
        Debuger::LogError("PopupUI_Debug template has no card list");
        return;
    }
    // The prototype stays hidden and serves only for copying, so each copy is switched on below.
    btnNodeProto->setActive(false);
    float y = 0.f;
    for (const CardData& record : cardDataList) {
        SceneObject* line = host().instantiate(*btnNodeProto, btnListPt);
        // A failed copy leaves no gap, because y has not moved yet.
        if (!line) continue;
        line->setName("card" + std::to_string(record.id));
        line->setActive(true);
        line->setLocalScale({1.f, 1.f, 1.f});
        if (QuillHost::RectTransform* rect = line->rectTransform()) rect->setAnchoredPosition({0.f, y});
        // Lines run downwards: the first is at 0, the second at -EntryHeight, the third at -2 *
        // EntryHeight.
        y -= EntryHeight;
        auto node = std::make_unique<TestAddCardBtnNode>();
        node->gameObject = line;
        node->parent = btnListPt;
        node->pt = btnListPt;
        // Points into the vector, which was filled and sorted before this loop. Adding to it or
        // sorting it later would leave the entries with wrong or dangling records.
        node->cardData = &record;
        node->ui = this;
        node->start();
        btnNodeList.push_back(std::move(node));
    }
    // After the loop -y is the height of all lines together, three entries giving 3 * EntryHeight,
    // so the content is as tall as its lines.
    if (QuillHost::RectTransform* list = btnListPt->rectTransform())
        list->setSizeDelta({list->sizeDelta().x, -y});
}

void PopupUI_Debug::EnterNowBtn() {
    switch (NowBtnID) {
    case 1: PutOutNewCard(); break;
    case 2: UnlockAllLevels(); break;
    case 3: LockHP(true); break;
    case 4: LockHP(false); break;
    default: break;
    }
}

// --- actions ------------------------------------------------------------------------

void PopupUI_Debug::ChoiceCard(const CardData& record) {
    // Once released, no new view may be made, as nothing would stop it any more.
    if (released_) return;
    // The old view is stopped before its owner is overwritten; just replacing it would skip that
    // step.
    if (displayObject) displayObject->stop();
    displayObject = BaseObject::create<CardDisplayObject>();
    displayObject->cardData = record;
    displayObject->pt = cardPt;
    displayObject->content = cardContent;
    displayObject->start();
}

void PopupUI_Debug::PutOutNewCard() {
    // Nothing to deal until ChoiceCard has set a preview.
    if (!displayObject || !displayObject->cardData) return;
    TableSlots* live = table();
    if (!live) {
        Debuger::LogWarning("PopupUI_Debug: no running battle to deal into");
        return;
    }
    const CardData& record = *displayObject->cardData;
    auto add = [&](SlotName slot) {
        // Each call makes a fresh copy, so the two eyes do not share a record.
        live->addCardObject(slot, live->copyCardData(record), true, CardBirthType::Normal, 0);
    };
    switch (record.cardType) {
    case CardType::Mouth: add(SlotName::mouth); break;
    case CardType::Eye:
        add(SlotName::eyeL);
        add(SlotName::eyeR);
        break;
    case CardType::Player:
        // A player record does not become a new card: the heart card already on the table takes
        // over its data.
        if (CardObject* heart = live->getCardObject(SlotName::heart)) heart->reloadCardData(live->copyCardData(record));
        break;
    default: add(SlotName::room2); break;
    }
    setDebugText(DealtText);
}

void PopupUI_Debug::UnlockAllLevels() {
    MainData& data = MainData::Instance();
    data.configData.save_level = UnlockedLevel;
    // Saved at once, so the new level does not depend on a later save.
    data.SaveMainDataIntoSaver();
    setDebugText(UnlockedText);
}

void PopupUI_Debug::LockHP(bool on) {
    TableSlots* live = table();
    CardObject* heart = live ? live->getCardObject(SlotName::heart) : nullptr;
    // Without a heart card that has active data nothing is switched, and the text stays as it was.
    if (!heart || !heart->activeData) return;
    // The flag lives on the heart card, not in this window, so closing the window does not clear
    // it.
    heart->activeData->testInvincible = on;
    setDebugText(on ? LockOnText : LockOffText);
}

void PopupUI_Debug::Close() {
    // Repeated requests are dropped once closing has begun or the object is destroyed.
    if (State() == EnumObjectState::Closing || owner().isDestroyed()) return;
    UIManager::Instance().CloseUI(GetUIType(), gameObject());
}

void PopupUI_Debug::setDebugText(const std::string& text) {
    if (debugText) debugText->setText(text);
}

// --- closing ------------------------------------------------------------------------

void PopupUI_Debug::release(bool returnViews) {
    if (released_) return;
    released_ = true;
    // Entries are stopped before they are freed, and while the records they point to still exist.
    for (auto& node : btnNodeList) node->stop();
    btnNodeList.clear();
    if (closeBtn && returnViews) closeBtn->onClick.removeAll(this);
    // On a teardown by the host the view is freed without being stopped first.
    if (displayObject && returnViews) displayObject->stop();
    displayObject.reset();
}

void PopupUI_Debug::OnRelease() {
    release(true);
    BaseUI::OnRelease();
}

void PopupUI_Debug::destroyAction() {
    // Does nothing if OnRelease has already run, since released_ is then set.
    release(false);
    BaseUI::destroyAction();
}

void PopupUI_Debug::OnPlayOpenUIAudio() { AudioManager::Instance().PlaySound(gameObject(), EnumSoundType::UI_paper); }

void PopupUI_Debug::OnPlayCloseUIAudio() { AudioManager::Instance().PlaySound(EnumSoundType::UI_paper); }

void PopupUI_Debug::ShowKeyboardOrGamePad(bool isKeyboard) {
    BaseUI::ShowKeyboardOrGamePad(isKeyboard);
    PopupUI::ShowKeyHintsFor(owner(), isKeyboard);
}

} // namespace QuillFrameWork
