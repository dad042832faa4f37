#pragma once
// The settings window: music and sound volume (0..10, heard at once), the
// game speed, the text language (confirmed, then the game restarts in it),
// the credits and deleting the saved progress (confirmed). Volumes and
// speed are stored when the window closes. Deleting progress during a
// battle ends the battle first: it holds pointers into the records that
// the reset rebuilds.
//
// Opening parameter: (0) the placement (UI_pt_ShowType): Right from the
// start screen, Normal from the pause menu.
#include "ui/BaseUI.h"
#include "host/AppServices.h"

#include <functional>
#include <vector>

namespace QuillHost {
class Button;
class Dropdown;
class Toggle;
} // namespace QuillHost

namespace QuillFrameWork {

class ConfigUI : public BaseUI {
public:
    static constexpr int SaveAndCloseId = 1;
    static constexpr int MusicDownId = 2, MusicUpId = 3;
    static constexpr int SoundDownId = 4, SoundUpId = 5;
    static constexpr int LanguageLeftId = 6, LanguageRightId = 7;
    static constexpr int CreditsId = 8;
    static constexpr int DeleteProgressId = 9;
    static constexpr int SpeedDownId = 10, SpeedUpId = 11;
    static constexpr int TextSizeDownId = 12, TextSizeUpId = 13;

    QuillHost::Toggle* isFullScreenToggle = nullptr;
    QuillHost::Dropdown* resolution_ratio_Dropdown = nullptr;
    LanguageType oldLang = LanguageType::none;
    LanguageType newLang = LanguageType::none;

    void BtnEvent(int id);
    void SaveAndClose();
    void GoChangeLang();
    void IsChangeLangAnswerGeter(int choice);
    void GoDeleteSavedata();
    void IsDeleteSavedataAnswerGeter(int choice);
    void ShowStaff();
    void Refresh();
    // The screen controls (in the template, hidden): a chosen entry of the
    // list asks for its size with the toggle's full-screen state; the toggle
    // keeps the size and changes full screen. The new screen is recorded
    // once the application has taken it (ScreenManager).
    void Resolution_ratio_DropdownChanged(int index);
    void FullScreenToggleChanged(bool fullScreen);

    // What a confirmed language change does (the game restarts through
    // "Loading"); tests replace it.
    static std::function<void(LanguageType)>& languageChanger();

    EnumUIType GetUIType() const override { return EnumUIType::ConfigUI; }
    void SetUI(const ValueList& params) override;
    void OnStart() override;
    void EnterNowBtn() override { BtnEvent(NowBtnID); }
    void NoBtnEvent() override { SaveAndClose(); }
    void OnRelease() override;
    void ShowKeyboardOrGamePad(bool isKeyboard) override;

private:
    void hookButtons();
    void fillResolutionList();
    void setTexts();
    void stepVolume(int& value, int step, bool music);
    void stepSpeed(int step);
    void stepTextSize(int step);
    void deleteProgress();
    void closeWindow();
    bool asking_ = false;
    // The entries of the resolution list, in its order.
    std::vector<QuillHost::Resolution> resolutions_;
};

} // namespace QuillFrameWork
