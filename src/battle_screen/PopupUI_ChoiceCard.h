#pragma once
// The card choice of a battle: up to three offered cards, one of which (or
// none) the player takes; the taken card is dealt onto the table. While the
// window is open the table is paused (animation speed 0 under the key
// "PopupUI_ChoiceCard"), and the queued work that opened it waits; however
// the window ends, the pause is lifted and the work is stopped, so the
// table's queue moves on.
//
// Opening parameters: (0) the source card (may be none), (1) the offered
// records (a list of CardData objects, up to three), (2) the battle screen,
// (3) the queued work, and optionally (4) a card of the table shown beside
// the offers for comparison. Params() builds them.
//
// Buttons: 1 takes none, 2..4 take the card of seat 1..3.
#include "data/CardData.h"
#include "ui/BaseUI.h"

#include <functional>
#include <memory>
#include <vector>

namespace QuillHost {
class Button;
class SceneObject;
class Text;
} // namespace QuillHost
class CardDisplayObject;
class CardObject;
class FightUI;
class QueueActionObject;
class TableSlots;

namespace QuillFrameWork {

class PopupUI_ChoiceCard : public BaseUI {
public:
    PopupUI_ChoiceCard();
    ~PopupUI_ChoiceCard() override;

    static constexpr const char* TimeScaleKey = "PopupUI_ChoiceCard";
    static constexpr int SeatCount = 3;
    static constexpr int TakeNoneId = 1;

    // --- template parts ---------------------------------------------------------
    QuillHost::Text* title = nullptr;
    QuillHost::Button* btn1 = nullptr;
    QuillHost::Button* btn2 = nullptr;
    QuillHost::Button* btn3 = nullptr;
    QuillHost::Button* btn4 = nullptr;
    QuillHost::SceneObject* card0Pt = nullptr;
    QuillHost::SceneObject* card1Pt = nullptr;
    QuillHost::SceneObject* card2Pt = nullptr;
    QuillHost::SceneObject* card3Pt = nullptr;
    QuillHost::Text* content0 = nullptr;
    QuillHost::Text* content1 = nullptr;
    QuillHost::Text* content2 = nullptr;
    QuillHost::Text* content3 = nullptr;
    QuillHost::SceneObject* arrow = nullptr;

    // --- from the opening parameters ----------------------------------------------
    CardObject* sourceObject = nullptr;
    CardObject* targetObject = nullptr;
    // The window's own copies of the offers, seat 1 first.
    std::vector<CardData> cardDataList;
    std::vector<std::unique_ptr<CardDisplayObject>> cardObjectList;
    FightUI* fightUI = nullptr;
    QueueActionObject* queueObj = nullptr;

    static ValueList Params(CardObject* source, const std::vector<CardData*>& cards, FightUI* fightUI,
                            QueueActionObject* work, CardObject* target = nullptr);
    // Lets the battle screen open this window for a loot choice.
    static void ConnectTo(FightUI& fightUI);

    // Seat 1..3; a seat without an offer does nothing.
    void GetNewCard(int seat);
    void AbandonNewCard();
    void Close();

    // The table the window pauses: the battle screen's, else the running one.
    TableSlots* table() const;
    bool hasChosen() const { return chosen_; }

    EnumUIType GetUIType() const override { return EnumUIType::PopupUI_ChoiceCard; }
    bool keepsFrame() const override { return true; }
    void SetUI(const ValueList& params) override;
    void OnStart() override;
    void EnterNowBtn() override;
    // A choice (possibly none) is required.
    void NoBtnEvent() override {}
    void OnPlayOpenUIAudio() override;
    void OnPlayCloseUIAudio() override;
    void OnRelease() override;
    void destroyAction() override;
    void ShowKeyboardOrGamePad(bool isKeyboard) override;

private:
    const CardData* offerAt(int seat) const;
    void findParts();
    void setUpButtons();
    void showCards();
    void layOutSeats();
    void addView(const CardData& record, QuillHost::SceneObject* place, QuillHost::Text* content,
                 const CardObject* numbersFrom);
    void pauseTable();
    // Tells the battle's replay which button answered.
    void recordChoice(int button);
    // Ends the source card first; the chosen card takes its place once the
    // source has gone.
    void placeAfterSourceEnds(const CardData& record);
    CardObject* placeAtOnce(const CardData& record);
    // Lifts the pause and stops the work, once. With returnViews the card
    // faces go back to their pool; a window torn down by the host lets them
    // go with it instead.
    void release(bool returnViews);

    bool chosen_ = false;
    bool released_ = false;
    bool paused_ = false;
    TableSlots* pausedTable_ = nullptr;
    std::function<void()> liftPause_;
};

} // namespace QuillFrameWork
