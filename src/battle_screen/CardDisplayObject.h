#pragma once
// A card shown outside the table (card choice, debug console): one face
// drawn from a record and its own numbers, the skill slips, and the skill
// description written into an outside text.
//
//     auto display = std::make_unique<CardDisplayObject>();
//     display->cardData = record;            // copied
//     display->activeData = numbers;         // its own numbers
//     display->pt = place;  display->content = descriptionText;
//     display->start();   ...   display->stop();
#include "data/CardData.h"
#include "core/BaseObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuillFrameWork {
class CardSkillData;
}
namespace QuillHost {
class SceneObject;
class Text;
} // namespace QuillHost

class CardActiveData;
class CardProto;
class SkillDisplayObject;

class CardDisplayObject : public BaseObject {
public:
    CardDisplayObject();
    ~CardDisplayObject() override;
    CardDisplayObject(const CardDisplayObject&) = delete;
    CardDisplayObject& operator=(const CardDisplayObject&) = delete;

    std::optional<QuillFrameWork::CardData> cardData;
    // Shared so that the popup may keep reading the numbers it made.
    std::shared_ptr<CardActiveData> activeData;
    CardProto* cardProto = nullptr;
    std::vector<std::unique_ptr<SkillDisplayObject>> skillObjectList;
    QuillHost::SceneObject* pt = nullptr;
    QuillHost::Text* content = nullptr;

    void start() override;
    void stop() override;

    // Skips a missing record; returns the new display or none.
    SkillDisplayObject* addSkill(const QuillFrameWork::CardSkillData* record, int value, bool isDefault);
    void removeSkill(SkillDisplayObject* skill);

    virtual bool showListByCardStack() const { return false; }
    virtual void refreshDefaultUI(CardProto& face);
    virtual void refreshLifeUI(CardProto& face);
    virtual void refreshDefenceUI(CardProto& face);
    void refreshPointUI(CardProto& face);
    void refreshRoundUI(CardProto& face);
    void refreshSkillsShowByDefault();
    // Writes the skill lines (or, for an eye, the record's text) into content.
    void showTips();
    // What showTips writes.
    std::string tipsText() const;

    std::string typeName() const override { return "CardDisplayObject"; }
};
