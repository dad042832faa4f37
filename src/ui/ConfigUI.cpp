/*
 * Runs the settings window: the buttons change the live ConfigData directly, Refresh() writes the
 * values back into the texts, and saveSettings() stores them when the window is left. The language
 * is the exception: it is only picked in newLang and compared with oldLang, and takes effect after
 * a confirmed question. BtnEvent() is the common entry for clicks and EnterNowBtn(), and it is
 * shut while a question is open. OnStart() wires the controls before the first Refresh(), and
 * OnRelease() removes the handlers, which hold a plain pointer to the window.
 */
#include "ui/ConfigUI.h"

#include "core/Debuger.h"
#include "core/IGameFlow.h"
#include "core/Message.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"
#include "core/TextFormat.h"
#include "data/DataBaseManager.h"
#include "data/Language.h"
#include "data/MainData.h"
#include "data/SaveHandle.h"
#include "data/TextLib.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "host/Button.h"
#include "host/Dropdown.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Toggle.h"
#include "presentation/AudioManager.h"
#include "presentation/GameSettings.h"
#include "ui/PopupUI.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <array>

namespace QuillFrameWork {

using QuillHost::Button;
using QuillHost::SceneObject;

namespace {

// Button id -> child path.
constexpr std::array<const char*, 13> kButtonPaths{
    "UIbox/Btn1",    "UIbox/1/btnL", "UIbox/1/btnR", "UIbox/2/btnL", "UIbox/2/btnR", "UIbox/3/btnL",
    "UIbox/3/btnR",  "UIbox/4/btn",  "UIbox/5/btn",  "UIbox/6/btnL", "UIbox/6/btnR", "UIbox/7/btnL",
    "UIbox/7/btnR",
};

constexpr int kTextCredits = 2;
constexpr int kTextConfirm = 16;
constexpr int kTextCancel = 17;
constexpr int kTextTitle = 19;
constexpr int kTextChoose = 27;
constexpr int kTextSaveAndBack = 30;
constexpr int kTextLanguageNotice = 42;
constexpr int kTextCreditsBody = 75;
constexpr int kTextFullScreen = 79;
constexpr int kTextDelete = 81;
constexpr int kTextDeleteQuestion = 82;
constexpr int kTextDeleteYes = 83;
constexpr int kTextLanguageTitle = 84;
constexpr int kTextLanguageQuestion = 85;
constexpr int kTextLanguageYes = 86;
constexpr int kTextMusic = 1201;
constexpr int kTextSound = 1202;
constexpr int kTextLanguage = 1203;
constexpr int kTextSpeed = 1204;
constexpr int kTextSpeedNames = 1205; // 1205..1207: normal, fast, faster
constexpr int kTextTextSize = 1251;
constexpr int kTextTextSizeNames = 1252; // 1252, 1253: normal, large

std::string withLineBreaks(std::string text) { return QuillFrameWork::replaceAll(std::move(text), "\\n", "\n"); }

// This is the shared record itself, not a copy: a change made through it is seen by the rest of
// the game before it is saved.
ConfigData& settings() { return MainData::Instance().configData; }

void saveSettings() { SaveHandle::Instance().saveSaver(SaveID::Config); }

} // namespace

std::function<void(LanguageType)>& ConfigUI::languageChanger() {
    // The function lives in a static and is returned by reference, so assigning to the result
    // replaces the action for every later window as well.
    static std::function<void(LanguageType)> change = [](LanguageType language) {
        GameSettings::changeLanguage(language);
    };
    return change;
}

// --- set-up --------------------------------------------------------------------------

void ConfigUI::SetUI(const ValueList& params) {
    if (!params.empty()) {
        // A number that is no UI_pt_ShowType is ignored and the placement stays as it was.
        auto placement = static_cast<UI_pt_ShowType>(params[0].toInt());
        if (isEnumDefined(placement)) showPosType = placement;
    }
    BaseUI::SetUI(params);
}

void ConfigUI::OnStart() {
    firstBtnID = 0;
    changeType = 1;
    // Equal values mean that no language change is pending. newLang moves with the arrows; oldLang
    // stays at the language in force.
    oldLang = newLang = settings().language;
    fillResolutionList();
    hookButtons();
    setTexts();
    Refresh();
    UIReady = true;
    BaseUI::OnStart();
}

// Wires the screen controls and leaves both hidden. Either may be missing from the template: its
// pointer then stays null, and the later uses check for that.
void ConfigUI::fillResolutionList() {
    const QuillHost::AppServices& app = QuillHost::AppServices::instance();
    if (SceneObject* toggle = owner().find("UIbox/isFullScreenToggle")) {
        isFullScreenToggle = toggle->getComponent<QuillHost::Toggle>();
        toggle->setActive(false);
    }
    if (isFullScreenToggle) {
        // Set without notifying, and before the handler is added: showing the present state must
        // not request a new resolution.
        isFullScreenToggle->setIsOnWithoutNotify(app.fullScreen());
        isFullScreenToggle->onValueChanged.add(this, [this](bool on) { FullScreenToggleChanged(on); });
    }
    if (SceneObject* list = owner().find("UIbox/resolution_ratio_Dropdown")) {
        resolution_ratio_Dropdown = list->getComponent<QuillHost::Dropdown>();
        list->setActive(false);
    }
    if (!resolution_ratio_Dropdown) return;
    // resolutions_ and the entries are filled in the same order, so the index the list reports can
    // be used directly on resolutions_.
    resolutions_ = app.resolutions();
    std::vector<std::string> entries;
    int current = 0;
    for (size_t i = 0; i < resolutions_.size(); ++i) {
        const QuillHost::Resolution& r = resolutions_[i];
        entries.push_back(std::to_string(r.width) + "x" + std::to_string(r.height) + " " + std::to_string(r.refreshRate) + "Hz");
        // The refresh rate is not compared, so the last entry of the right size wins: with
        // 1920x1080 at 60 and then at 144 Hz, the second is selected. If no size fits, entry 0 is.
        if (r.width == app.screenWidth() && r.height == app.screenHeight()) current = static_cast<int>(i);
    }
    resolution_ratio_Dropdown->setOptions(std::move(entries));
    resolution_ratio_Dropdown->setValueWithoutNotify(current);
    resolution_ratio_Dropdown->onValueChanged.add(this, [this](int index) { Resolution_ratio_DropdownChanged(index); });
}

void ConfigUI::Resolution_ratio_DropdownChanged(int index) {
    // Checked while still signed: a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= static_cast<int>(resolutions_.size())) return;
    const QuillHost::Resolution& r = resolutions_[static_cast<size_t>(index)];
    // The toggle decides if there is one, otherwise the present state of the application does.
    bool full = isFullScreenToggle ? isFullScreenToggle->isOn() : QuillHost::AppServices::instance().fullScreen();
    QuillHost::AppServices::instance().requestResolution(r.width, r.height, full);
    if (IGameFlow* flow = IGameFlow::Running) flow->refreshCanvas();
}

void ConfigUI::FullScreenToggleChanged(bool fullScreen) {
    auto& app = QuillHost::AppServices::instance();
    app.requestResolution(app.screenWidth(), app.screenHeight(), fullScreen);
}

void ConfigUI::hookButtons() {
    for (size_t k = 0; k < kButtonPaths.size(); ++k) {
        // Ids start at 1 and follow the order of kButtonPaths, so that order must match the id
        // constants of the class. "UIbox/3/btnL" is at index 5 and gets id 6, LanguageLeftId.
        int id = static_cast<int>(k) + 1;
        SceneObject* object = owner().find(kButtonPaths[k]);
        Button* button = object ? object->getComponent<Button>() : nullptr;
        if (!button) {
            // A missing button costs only itself: the id comes from the position in the table, so
            // the ones after it keep theirs.
            Debuger::LogError(std::string("ConfigUI template has no ") + kButtonPaths[k]);
            continue;
        }
        // OnRelease() walks btnDic to remove the click handlers, so each hooked button has to be
        // entered here.
        btnDic[id] = button;
        button->onClick.add(this, [this, id] { BtnEvent(id); });
    }
}

void ConfigUI::setTexts() {
    TextLib& texts = TextLib::Instance();
    SceneObject& root = owner();
    PopupUI::SetTextAt(root, "UIbox/Title/Text", texts.GetString(kTextTitle));
    PopupUI::SetTextAt(root, "UIbox/isFullScreenToggle/Label", texts.GetString(kTextFullScreen));
    PopupUI::SetTextAt(root, "UIbox/Btn1/Text", texts.GetString(kTextSaveAndBack));
    PopupUI::SetTextAt(root, "UIbox/1/name", texts.GetString(kTextMusic));
    PopupUI::SetTextAt(root, "UIbox/2/name", texts.GetString(kTextSound));
    PopupUI::SetTextAt(root, "UIbox/3/name", texts.GetString(kTextLanguage));
    PopupUI::SetTextAt(root, "UIbox/4/btn/Text", texts.GetString(kTextCredits));
    PopupUI::SetTextAt(root, "UIbox/5/btn/Text", texts.GetString(kTextDelete));
    PopupUI::SetTextAt(root, "UIbox/6/name", texts.GetString(kTextSpeed));
    PopupUI::SetTextAt(root, "UIbox/7/name", texts.GetString(kTextTextSize));
    PopupUI::SetTextAt(root, "UIbox/Text", texts.GetString(kTextLanguageNotice));
    for (const char* hints : {"tip", "tip2"}) {
        PopupUI::SetTextAt(root, std::string(hints) + "/name1", texts.GetString(kTextChoose));
        PopupUI::SetTextAt(root, std::string(hints) + "/name2", texts.GetString(kTextSaveAndBack));
    }
}

void ConfigUI::Refresh() {
    SceneObject& root = owner();
    PopupUI::SetTextAt(root, "UIbox/1/value", std::to_string(settings().musicValue));
    PopupUI::SetTextAt(root, "UIbox/2/value", std::to_string(settings().soundValue));
    // The language shown is the picked one, not yet the one in the settings.
    PopupUI::SetTextAt(root, "UIbox/3/value", Language::GetLanguageName(newLang));
    // Clamped before it is added to the text id, since a stored value out of range would fetch an
    // unrelated text. Speed 1 shows text 1206.
    int speed = std::clamp(settings().gameSpeed, 0, ConfigData::maxGameSpeed);
    PopupUI::SetTextAt(root, "UIbox/6/value", TextLib::Instance().GetString(kTextSpeedNames + speed));
    int textSize = std::clamp(settings().textSize, 0, ConfigData::maxTextSize);
    PopupUI::SetTextAt(root, "UIbox/7/value", TextLib::Instance().GetString(kTextTextSizeNames + textSize));
    if (SceneObject* notice = root.find("UIbox/Text")) notice->setActive(newLang != oldLang);
}

// --- buttons ---------------------------------------------------------------------------

void ConfigUI::BtnEvent(int id) {
    // While a question waits for its answer no button may act; otherwise newLang could change
    // under the language question, or a second question could open.
    if (State() == EnumObjectState::Closing || asking_) return;
    ConfigData& config = settings();
    switch (id) {
    case SaveAndCloseId: SaveAndClose(); break;
    case MusicDownId: stepVolume(config.musicValue, -1, true); break;
    case MusicUpId: stepVolume(config.musicValue, 1, true); break;
    case SoundDownId: stepVolume(config.soundValue, -1, false); break;
    case SoundUpId: stepVolume(config.soundValue, 1, false); break;
    case LanguageLeftId:
    case LanguageRightId:
        // With two languages both arrows do the same: they swap CH and EN. Any other value is left
        // alone.
        if (newLang == LanguageType::CH || newLang == LanguageType::EN) {
            newLang = newLang == LanguageType::CH ? LanguageType::EN : LanguageType::CH;
            Refresh();
        }
        break;
    case CreditsId: ShowStaff(); break;
    case DeleteProgressId: GoDeleteSavedata(); break;
    case SpeedDownId: stepSpeed(-1); break;
    case SpeedUpId: stepSpeed(1); break;
    case TextSizeDownId: stepTextSize(-1); break;
    case TextSizeUpId: stepTextSize(1); break;
    default: break;
    }
}

// value refers to a field of the live settings, so the audio manager can be told right after the
// change. A step past either end stays there: 0 with step -1 remains 0.
void ConfigUI::stepVolume(int& value, int step, bool music) {
    value = std::clamp(value + step, 0, ConfigData::maxVolume);
    Refresh();
    AudioManager& audio = AudioManager::Instance();
    if (music) audio.FleshMisicVolume();
    else audio.FleshAllSound();
}

// Changes the live settings only; the new speed is stored with the rest by saveSettings().
void ConfigUI::stepSpeed(int step) {
    ConfigData& config = settings();
    config.gameSpeed = std::clamp(config.gameSpeed + step, 0, ConfigData::maxGameSpeed);
    Refresh();
}

void ConfigUI::stepTextSize(int step) {
    ConfigData& config = settings();
    config.textSize = std::clamp(config.textSize + step, 0, ConfigData::maxTextSize);
    // Seen at once, on the table behind the window too.
    GameSettings::applyTextSize();
    Refresh();
}

void ConfigUI::SaveAndClose() {
    // A pending language change turns closing into a question, and the window stays open
    // meanwhile. After a refusal both languages are equal again, so the next call saves and
    // closes.
    if (newLang != oldLang) {
        GoChangeLang();
        return;
    }
    saveSettings();
    closeWindow();
}

void ConfigUI::closeWindow() {
    // A second request during the closing, or one after the object is gone, does nothing.
    if (State() == EnumObjectState::Closing || owner().isDestroyed()) return;
    UIManager::Instance().CloseUI(GetUIType(), gameObject());
}

// --- questions -----------------------------------------------------------------------------

void ConfigUI::GoChangeLang() {
    TextLib& texts = TextLib::Instance();
    // The answer may come after this window has gone, so the callback holds a weak reference and
    // drops the answer if it is empty.
    auto self = weakAs(this);
    // Set before Ask(), so that an answer given during that call would still clear it.
    asking_ = true;
    PopupUI::Ask(PopupUI::Params(false, texts.GetString(kTextLanguageTitle), texts.GetString(kTextLanguageQuestion),
                                 {texts.GetString(kTextLanguageYes), texts.GetString(kTextCancel)}, true),
                 [self](int choice) {
                     if (ConfigUI* window = self.get()) window->IsChangeLangAnswerGeter(choice);
                 });
}

// Both answers store the other settings. Choice 1 goes on to the language change; any other choice
// counts as a refusal.
void ConfigUI::IsChangeLangAnswerGeter(int choice) {
    asking_ = false;
    if (choice == 1) {
        // Copied to a local, so that the language handed on does not depend on this window any
        // more. It is not written into the settings here; the changer receives it as its argument.
        LanguageType chosen = newLang;
        saveSettings();
        languageChanger()(chosen);
        return;
    }
    saveSettings();
    // Takes back the picked language, which also hides the notice in Refresh() and lets the window
    // close without asking again.
    oldLang = newLang = settings().language;
    Refresh();
}

void ConfigUI::GoDeleteSavedata() {
    TextLib& texts = TextLib::Instance();
    auto self = weakAs(this);
    asking_ = true;
    PopupUI::Ask(PopupUI::Params(true, texts.GetString(kTextDelete), texts.GetString(kTextDeleteQuestion),
                                 {texts.GetString(kTextDeleteYes), texts.GetString(kTextCancel)}, true),
                 [self](int choice) {
                     if (ConfigUI* window = self.get()) window->IsDeleteSavedataAnswerGeter(choice);
                 });
}

void ConfigUI::IsDeleteSavedataAnswerGeter(int choice) {
    asking_ = false;
    // Only the first answer deletes; any other just frees the buttons again.
    if (choice == 1) deleteProgress();
}

void ConfigUI::deleteProgress() {
    UIManager& windows = UIManager::Instance();
    // A battle points into the records the reset rebuilds: it ends first,
    // and the flow goes back to the start screen.
    if (windows.getUIObject(EnumUIType::FightUI)) {
        // The quit message is sent while the battle window is still there; the windows are closed
        // after it, the pause menu before the battle. Either one is closed only if it is open.
        Message message(MessageType::QuitFight, Value::object(this));
        MessageCenter::Instance().DoMessageDispatcher(message);
        for (EnumUIType below : {EnumUIType::SystemUI, EnumUIType::FightUI})
            if (windows.getUIObject(below)) windows.CloseUI(below);
    }
    MainData& data = MainData::Instance();
    // The order matters: the records in memory are reset first and then handed to the saver. The
    // other way round, the old progress would be stored again.
    data.LoadInitDataIntoMainData();
    data.SaveMainDataIntoSaver();
    // The battle progress is kept by its own handler and is not covered by the two calls above.
    if (BattleProcessDataHandler* progress = DataBaseManager::Instance().processDataHandler())
        progress->clearAllProgressData();
    Debuger::Log("存档已删除");
    Refresh();
}

void ConfigUI::ShowStaff() {
    TextLib& texts = TextLib::Instance();
    // Nothing depends on the answer, so there is no callback and asking_ is not touched.
    PopupUI::Ask(PopupUI::Params(true, texts.GetString(kTextCredits), withLineBreaks(texts.GetString(kTextCreditsBody)),
                                 {texts.GetString(kTextConfirm)}),
                 nullptr);
}

// --- the rest ------------------------------------------------------------------------------

void ConfigUI::OnRelease() {
    // The handlers capture this, so they must go before the window does. btnDic stores a more
    // general type, and the cast passes over entries that are no Button.
    for (auto& [id, button] : btnDic)
        if (auto* clickable = dynamic_cast<Button*>(button)) clickable->onClick.removeAll(this);
    if (isFullScreenToggle) isFullScreenToggle->onValueChanged.removeAll(this);
    if (resolution_ratio_Dropdown) resolution_ratio_Dropdown->onValueChanged.removeAll(this);
    BaseUI::OnRelease();
}

void ConfigUI::ShowKeyboardOrGamePad(bool isKeyboard) {
    // The base class handles the switch of input device first; then the key hints are changed to
    // match it.
    BaseUI::ShowKeyboardOrGamePad(isKeyboard);
    PopupUI::ShowKeyHintsFor(owner(), isKeyboard);
}

} // namespace QuillFrameWork
