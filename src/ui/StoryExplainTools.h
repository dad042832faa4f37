#pragma once
// Turns a story script (numbered lines) into story pages and the tables
// that link page labels and paragraph numbers. A line starting with "%" is
// a command, split at "$" ("%$text", "%$speak$Ada$ada_pic", "%$pg$12",
// "%$goto$2btn$Title$Text", "%$btn$Yes$0$5$"); any other line is text of
// the page being built. Faults are logged and skipped, never thrown: a
// number field that is not a number is left out of its page.
#include "ui/BaseStoryPage.h"
#include "core/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {

class StoryExplainTools : public Singleton<StoryExplainTools> {
public:
    using Script = std::map<int, std::string>;
    using Story = std::map<int, std::shared_ptr<BaseStoryPage>>;

    // The label of the one button of a "1btn" page.
    static constexpr int singleButtonTextId = 15;

    // Parses `script` (lines 0 .. count-1) and returns explainedStory;
    // pageToPra and praToPageType are filled alongside.
    const Story& StoryExplainer(const Script& script);

    // A script from text: one entry per line, numbered from 0.
    static Script scriptFromText(std::string_view text);

    Story explainedStory;
    std::map<int, int> pageToPra;                       // page label -> paragraph number
    std::map<int, EnumStoryPageType> praToPageType;     // paragraph number -> page kind
    EnumStoryPageType nowPageType = EnumStoryPageType::Start;
    std::map<int, std::string> pageText;
    std::shared_ptr<TextPage> textPage;
    std::shared_ptr<SpeakPage> speakPage;
    std::shared_ptr<CardPage> cardPage;
    std::shared_ptr<CheckPage> checkPage;
    std::shared_ptr<BtnsPage> btnsPage;
    std::shared_ptr<EventPage> eventPage;
    int pageID = 0;
    int praID = 0;
    int btnId = 0;

    // Where the single button's label comes from (the text tables unless a
    // test or tool sets another).
    std::function<std::string(int)> textOf;

private:
    friend class Singleton<StoryExplainTools>;
    StoryExplainTools() = default;

    void explainCodeLine(const std::string& line);
    void startPage(EnumStoryPageType kind);
    void closePage();
    BaseStoryPage* currentPage() const;
    // The field as a decimal integer; logs and answers false when it is
    // missing or not a number.
    bool numberField(const std::vector<std::string>& fields, size_t index, const std::string& line, int& out) const;
    std::string buttonLabel(int textId) const;
};

} // namespace QuillFrameWork
