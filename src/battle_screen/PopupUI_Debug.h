#pragma once
// The developer console of a battle: a list of every card (by id), the
// chosen card shown with its description, and buttons to deal it, to
// unlock every level and to switch the heart's invulnerability.
// Opening parameter: (0) the battle screen (else the running battle).
#include "data/CardData.h"
#include "ui/BaseUI.h"

#include <memory>
#include <vector>

namespace QuillHost {
class Button;
class SceneObject;
class Text;
} // namespace QuillHost
class CardDisplayObject;
class FightUI;
class TableSlots;

namespace QuillFrameWork {

class TestAddCardBtnNode;

class PopupUI_Debug : public BaseUI {
public:
    PopupUI_Debug();
    ~PopupUI_Debug() override;

    static constexpr const char* DealtText = "此卡已成功发出#￥%……";
    static constexpr const char* UnlockedText = "所有关卡已解锁";
    static constexpr const char* LockOnText = "锁血已开启";
    static constexpr const char* LockOffText = "锁血已关闭";
    static constexpr int UnlockedLevel = 999;
    static constexpr float EntryHeight = 44.f;

    // --- template parts ---------------------------------------------------------
    QuillHost::SceneObject* btnListPt = nullptr;
    QuillHost::Button* btn1 = nullptr;
    QuillHost::Button* btn2 = nullptr;
    QuillHost::Button* btn3 = nullptr;
    QuillHost::Button* btn4 = nullptr;
    QuillHost::Button* closeBtn = nullptr;
    QuillHost::SceneObject* cardPt = nullptr;
    QuillHost::Text* cardContent = nullptr;
    QuillHost::Text* debugText = nullptr;
    // The hidden template of one list entry.
    QuillHost::SceneObject* btnNodeProto = nullptr;

    std::vector<CardData> cardDataList;
    std::vector<std::unique_ptr<TestAddCardBtnNode>> btnNodeList;
    std::unique_ptr<CardDisplayObject> displayObject;
    FightUI* fightUI = nullptr;

    void PutOutNewCard();
    void UnlockAllLevels();
    void LockHP(bool on);
    void ChoiceCard(const CardData& record);
    void Close();

    // The running battle's table, or none.
    TableSlots* table() const;

    EnumUIType GetUIType() const override { return EnumUIType::PopupUI_Debug; }
    void SetUI(const ValueList& params) override;
    void OnStart() override;
    void EnterNowBtn() override;
    void NoBtnEvent() override {}
    void OnPlayOpenUIAudio() override;
    void OnPlayCloseUIAudio() override;
    void OnRelease() override;
    void destroyAction() override;
    void ShowKeyboardOrGamePad(bool isKeyboard) override;

private:
    void findParts();
    void hookButtons();
    void buildCardList();
    void setDebugText(const std::string& text);
    void release(bool returnViews);

    bool released_ = false;
};

} // namespace QuillFrameWork
