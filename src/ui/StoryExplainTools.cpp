/*
 * Reads a numbered script in order and builds one object for each page command, stored under a
 * paragraph number that counts from 1. StoryExplainer resets the parser, sends "%" lines to
 * explainCodeLine and collects the others in pageText. A page stays open until the next page
 * command or the end of the script; closePage then gives it the collected text and stores it. The
 * members carry the state from line to line, and the returned story is itself a member, so the
 * next parse clears it.
 */
#include "ui/StoryExplainTools.h"

#include "data/TextLib.h"
#include "core/Debuger.h"
#include "core/EnumTable.h"

#include <charconv>
#include <exception>

namespace QuillFrameWork {
namespace {

// "%$pg$12" gives "%", "pg" and "12": the command sits at index 1 and its arguments start at index
// 2. Empty fields are kept, so a closing "$" adds an empty last field.
std::vector<std::string> splitAtDollars(const std::string& line) {
    std::vector<std::string> fields;
    size_t from = 0;
    while (true) {
        size_t cut = line.find('$', from);
        fields.push_back(line.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
        if (cut == std::string::npos) return fields;
        from = cut + 1;
    }
}

// Decimal, a sign allowed; the spaces and the carriage return a script
// saved on another system may carry are not part of the number.
bool readDecimal(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\r')) --end;
    // std::from_chars accepts a minus but no plus, so the plus is stepped over here.
    if (begin < end && *begin == '+') ++begin;
    if (begin == end) return false;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // The number must fill the whole field: "12a" stops at the "a" and is refused, as is a value
    // too large for int. After "12a" out already holds 12, so callers may read it only when the
    // answer is true.
    return ec == std::errc() && ptr == end;
}

// A missing field reads as an empty one. The reference points into fields or at the static string,
// so fields must outlive it.
const std::string& fieldOr(const std::vector<std::string>& fields, size_t index) {
    static const std::string none;
    return index < fields.size() ? fields[index] : none;
}

// A warning quotes at most this much of a script line: a line with thousands of
// bad fields would otherwise log itself once per field.
constexpr size_t quotedBytes = 80;

// If byte 80 lies inside a letter, the cut moves back to that letter's first byte: with a
// three-byte letter at bytes 79 to 81 the quote keeps bytes 0 to 78.
std::string quoted(const std::string& text) {
    if (text.size() <= quotedBytes) return text;
    size_t cut = quotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // keep whole UTF-8 letters
    return text.substr(0, cut) + "…";
}

} // namespace

StoryExplainTools::Script StoryExplainTools::scriptFromText(std::string_view text) {
    Script script;
    int number = 0;
    size_t from = 0;
    while (from <= text.size()) {
        size_t cut = text.find('\n', from);
        if (cut == std::string_view::npos) cut = text.size();
        script[number++] = std::string(text.substr(from, cut - from));
        from = cut + 1;
    }
    return script;
}

const StoryExplainTools::Story& StoryExplainTools::StoryExplainer(const Script& script) {
    pageID = 0;
    praID = 0;
    btnId = 0;
    nowPageType = EnumStoryPageType::Start;
    pageText.clear();
    explainedStory.clear();
    pageToPra.clear();
    praToPageType.clear();
    textPage.reset();
    speakPage.reset();
    cardPage.reset();
    checkPage.reset();
    btnsPage.reset();
    eventPage.reset();

    // The numbers must run from 0 without gaps, since the entry count is the upper bound: with
    // keys 0, 1 and 5 the loop asks for 0, 1 and 2 and never reaches 5.
    const int count = static_cast<int>(script.size());
    for (int number = 0; number < count; ++number) {
        auto it = script.find(number);
        if (it == script.end() || it->second.empty()) {
            Debuger::LogWarning("empty line:" + std::to_string(number));
            continue;
        }
        const std::string& line = it->second;
        if (line.front() == '%') explainCodeLine(line);
        else pageText[static_cast<int>(pageText.size())] = line;
    }
    // No command follows the last page to close it, so it is stored here.
    closePage();
    return explainedStory;
}

void StoryExplainTools::explainCodeLine(const std::string& line) {
    std::vector<std::string> fields = splitAtDollars(line);
    const std::string& command = fieldOr(fields, 1);
    int number = 0;
    if (command == "pg") {
        // The label waits in pageID for the next page command. Of two labels in a row the later
        // one counts.
        if (numberField(fields, 2, line, number)) pageID = number;
    } else if (command == "text") {
        // Here and in the branches below, startPage must run before the new object is assigned,
        // because it stores the previous page through these same pointers.
        startPage(EnumStoryPageType::TextPage);
        textPage = std::make_shared<TextPage>();
    } else if (command == "speak") {
        startPage(EnumStoryPageType::SpeakPage);
        speakPage = std::make_shared<SpeakPage>();
        speakPage->roleName = fieldOr(fields, 2);
        speakPage->rolePic = fieldOr(fields, 3);
    } else if (command == "card") {
        startPage(EnumStoryPageType::CardPage);
        cardPage = std::make_shared<CardPage>();
        if (numberField(fields, 2, line, number)) cardPage->cardID = number;
    } else if (command == "check") {
        startPage(EnumStoryPageType::CheckPage);
        checkPage = std::make_shared<CheckPage>();
        if (numberField(fields, 2, line, number)) checkPage->checkId = number;
        // Targets are keyed from 1 by position: "%$check$7$12$15" sets checkTo[1] to 12 and
        // checkTo[2] to 15. A bad field leaves its key out without shifting the later ones.
        for (size_t i = 3; i < fields.size(); ++i)
            if (numberField(fields, i, line, number)) checkPage->checkTo[static_cast<int>(i) - 2] = number;
    } else if (command == "goto") {
        startPage(EnumStoryPageType::BtnsPage);
        btnsPage = std::make_shared<BtnsPage>();
        btnId = 0;
        const std::string& type = fieldOr(fields, 2);
        btnsPage->title = fieldOr(fields, 3);
        btnsPage->text = fieldOr(fields, 4);
        // The single button is complete without a "btn" line: its label comes from the text id,
        // its check id is 0 and field 5 is its only target.
        if (type == "1btn") {
            btnsPage->btnCount = 1;
            btnsPage->btnText[0] = buttonLabel(singleButtonTextId);
            btnsPage->btnCheckID[0] = 0;
            btnsPage->checkTo[0] = {};
            if (numberField(fields, 5, line, number)) btnsPage->checkTo[0][1] = number;
        } else if (type == "2btn" || type == "3btn" || type == "4btn") {
            btnsPage->btnCount = type[0] - '0';
        } else {
            Debuger::LogWarning("Not Find btnType ! word: " + quoted(line));
        }
    } else if (command == "btn") {
        // A button belongs to the open "goto" page; after any other page command it is logged and
        // dropped.
        if (nowPageType != EnumStoryPageType::BtnsPage || !btnsPage) {
            Debuger::LogWarning("Not Find btnsPage for btn ! word: " + quoted(line));
            return;
        }
        // Buttons are numbered from 0 in script order. For "%$btn$Yes$0$5$" the check id is 0 and
        // outcome 1 leads to 5.
        const int index = btnId++;
        btnsPage->btnText[index] = fieldOr(fields, 2);
        btnsPage->btnCheckID[index] = numberField(fields, 3, line, number) ? number : 0;
        std::map<int, int>& outcomes = btnsPage->checkTo[index];
        // The last field closes the line ("...$5$") and is not a target.
        for (size_t i = 4; i + 1 < fields.size(); ++i)
            if (numberField(fields, i, line, number)) outcomes[static_cast<int>(i) - 3] = number;
    } else if (command == "event") {
        startPage(EnumStoryPageType::EventPage);
        eventPage = std::make_shared<EventPage>();
        eventPage->valueType = fieldOr(fields, 2);
        eventPage->changeSymbol = fieldOr(fields, 3);
        eventPage->changevalue = fieldOr(fields, 4);
    } else {
        Debuger::LogWarning("Not Find $Type ! word: " + quoted(line));
    }
}

// The old page must be closed before praID moves on, as closePage files it under the current
// number. Label 0 means no label, and a used label is reset so that it marks one page only.
void StoryExplainTools::startPage(EnumStoryPageType kind) {
    closePage();
    ++praID;
    if (pageID != 0) {
        pageToPra[pageID] = praID;
        pageID = 0;
    }
    nowPageType = kind;
}

BaseStoryPage* StoryExplainTools::currentPage() const {
    switch (nowPageType) {
    case EnumStoryPageType::TextPage: return textPage.get();
    case EnumStoryPageType::SpeakPage: return speakPage.get();
    case EnumStoryPageType::CardPage: return cardPage.get();
    case EnumStoryPageType::CheckPage: return checkPage.get();
    case EnumStoryPageType::BtnsPage: return btnsPage.get();
    case EnumStoryPageType::EventPage: return eventPage.get();
    default: return nullptr;
    }
}

// Text collected before the first page command has no page to go to and is dropped by the final
// clear.
void StoryExplainTools::closePage() {
    if (nowPageType != EnumStoryPageType::Start && nowPageType != EnumStoryPageType::Unkown) {
        // The page object is made right after its kind is set, so it is there.
        BaseStoryPage* page = currentPage();
        page->pageText = pageText;
        switch (nowPageType) {
        case EnumStoryPageType::TextPage: explainedStory[praID] = textPage; break;
        case EnumStoryPageType::SpeakPage: explainedStory[praID] = speakPage; break;
        case EnumStoryPageType::CardPage: explainedStory[praID] = cardPage; break;
        case EnumStoryPageType::CheckPage: explainedStory[praID] = checkPage; break;
        case EnumStoryPageType::BtnsPage: explainedStory[praID] = btnsPage; break;
        default: explainedStory[praID] = eventPage; break;
        }
        // The kind is recorded under the same number as the page, so both maps can be read with
        // one key.
        praToPageType[praID] = nowPageType;
    } else {
        if (nowPageType != EnumStoryPageType::Start)
            Debuger::LogWarning("findn't NowPageType : " + std::string(enumName(nowPageType)));
        // Key 0 is free for this entry because pages count from 1; emplace keeps a value already
        // there.
        praToPageType.emplace(0, nowPageType);
    }
    nowPageType = EnumStoryPageType::Unkown;
    pageText.clear();
}

bool StoryExplainTools::numberField(const std::vector<std::string>& fields, size_t index, const std::string& line,
                                    int& out) const {
    if (index < fields.size() && readDecimal(fields[index], out)) return true;
    Debuger::LogWarning("Not a number ! field " + std::to_string(index) + ": \"" + quoted(fieldOr(fields, index)) +
                        "\" word: " + quoted(line));
    return false;
}

// A text table that throws must not stop the parse, so the error is logged and the placeholder
// becomes the label.
std::string StoryExplainTools::buttonLabel(int textId) const {
    if (textOf) return textOf(textId);
    try {
        return TextLib::Instance().GetString(textId);
    } catch (const std::exception& error) {
        Debuger::LogError(std::string("StoryExplainTools: no button label: ") + error.what());
        return TextLib::placeholder(textId);
    }
}

} // namespace QuillFrameWork
