#pragma once
// The pages a story script turns into (see StoryExplainTools): every page
// keeps its text lines by line number; each kind adds what its command line
// gave. The kinds are small enough to live together here.
#include "core/GameVocabulary.h"

#include <map>
#include <string>

namespace QuillFrameWork {

class BaseStoryPage {
public:
    virtual ~BaseStoryPage() = default;
    virtual EnumStoryPageType kind() const = 0;
    std::map<int, std::string> pageText;
};

class TextPage : public BaseStoryPage {
public:
    EnumStoryPageType kind() const override { return storyPageType; }
    EnumStoryPageType storyPageType = EnumStoryPageType::TextPage;
    EnumInboxType inboxType = EnumInboxType::Text;
};

class SpeakPage : public BaseStoryPage {
public:
    EnumStoryPageType kind() const override { return storyPageType; }
    EnumStoryPageType storyPageType = EnumStoryPageType::SpeakPage;
    EnumInboxType inboxType = EnumInboxType::Speak;
    std::string roleName;
    std::string rolePic;
};

class CardPage : public BaseStoryPage {
public:
    EnumStoryPageType kind() const override { return storyPageType; }
    EnumStoryPageType storyPageType = EnumStoryPageType::CardPage;
    int cardID = 0;
};

class CheckPage : public BaseStoryPage {
public:
    EnumStoryPageType kind() const override { return storyPageType; }
    EnumStoryPageType storyPageType = EnumStoryPageType::CheckPage;
    int checkId = 0;
    std::map<int, int> checkTo; // outcome number (from 1) -> target
};

class BtnsPage : public BaseStoryPage {
public:
    EnumStoryPageType kind() const override { return storyPageType; }
    EnumStoryPageType storyPageType = EnumStoryPageType::BtnsPage;
    std::map<int, std::string> btnText;        // button index (from 0) -> label
    std::map<int, int> btnCheckID;             // button index -> check id
    std::map<int, std::map<int, int>> checkTo; // button index -> (outcome number from 1 -> target)
    std::string title;
    std::string text;
    int btnCount = 0;
};

class EventPage : public BaseStoryPage {
public:
    EnumStoryPageType kind() const override { return storyPageType; }
    EnumStoryPageType storyPageType = EnumStoryPageType::EventPage;
    // Stored as written; their meaning belongs to whoever presents the page.
    std::string valueType;
    std::string changeSymbol;
    std::string changevalue;
};

} // namespace QuillFrameWork
