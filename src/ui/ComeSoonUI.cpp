/*
 * Offers two buttons that open a store page in the system's opener. A button or EnterNowBtn()
 * picks a settings key, open() has storePage() look up its address, and the address goes to
 * AppServices. A failure on the way ends in the log and leaves the window as it was.
 */
#include "ui/ComeSoonUI.h"

#include "data/MainData.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "host/AppServices.h"
#include "host/JsonReader.h"
#include "host/Resources.h"
#include "ui/PopupUI.h"

namespace QuillFrameWork {

namespace {
constexpr int kTextTitle = 64, kTextContent = 65, kTextAdd = 66, kTextPublisher = 67, kTextSteam = 68;

void open(const std::string& key) {
    std::string url = ComeSoonUI::storePage(key);
    // An empty address is never passed to the opener. The warning uses loggableUrl() in place of
    // the raw address.
    if (url.empty() || !QuillHost::AppServices::instance().openURL(url))
        Debuger::LogWarning("the store page \"" + key + "\" cannot be opened: \"" + QuillHost::AppServices::loggableUrl(url) + "\"");
}
} // namespace

std::string ComeSoonUI::storePage(const std::string& key) {
    // The settings are read and parsed on each call; nothing is cached between two clicks.
    auto text = QuillHost::Resources::instance().loadText(StorePagesPath, {".json"});
    if (!text) return "";
    Value v;
    std::string error;
    // Two failures meet here. Broken JSON is expected to fill error; a file that parses but is a
    // list, say, has no map and gets the message written here.
    if (!QuillHost::parseJson(*text, std::string(StorePagesPath) + ".json", v, error) || !v.asMap()) {
        Debuger::LogError(error.empty() ? std::string(StorePagesPath) + ": expected an object of addresses" : error);
        return "";
    }
    auto it = v.asMap()->find(key);
    // A missing key gives the same "" as an unreadable file, so open() needs one test for both.
    return it == v.asMap()->end() ? std::string() : it->second.toText();
}

void ComeSoonUI::OnStart() {
    changeType = 1;
    firstBtnID = 1;
    hookButton("box/btn1", 1, [this] { GoToLumen(); });
    hookButton("box/btn2", 2, [this] { GoToSteam(); });
    hookButton("box/btnCls", 0, [this] { Close(); });
    TextLib& texts = TextLib::Instance();
    PopupUI::SetTextAt(owner(), "box/Title/Text", texts.GetString(kTextTitle));
    PopupUI::SetTextAt(owner(), "box/ContentText", texts.GetString(kTextContent));
    PopupUI::SetTextAt(owner(), "AddText", texts.GetString(kTextAdd));
    PopupUI::SetTextAt(owner(), "box/btn1/Text", texts.GetString(kTextPublisher));
    PopupUI::SetTextAt(owner(), "box/btn2/Text", texts.GetString(kTextSteam));
    PopupUI::ShowKeyHints(owner());
    UIReady = true;
    BaseUI::OnStart();
    replayOpening("box");
}

void ComeSoonUI::GoToLumen() {
    open(MainData::Instance().configData.language == LanguageType::CH ? "publisher_ch" : "publisher_en");
}

void ComeSoonUI::GoToSteam() { open("steam"); }

void ComeSoonUI::EnterNowBtn() {
    if (NowBtnID == 1) GoToLumen();
    else if (NowBtnID == 2) GoToSteam();
}

} // namespace QuillFrameWork
