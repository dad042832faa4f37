#pragma once
// One skill of a card shown outside the table (card choice, debug console):
// its name slip on the display card's face and its texts.
#include "core/BaseObject.h"

#include <map>
#include <string>

namespace QuillFrameWork {
class CardSkillData;
}
namespace QuillHost {
class SceneObject;
}

class CardDisplayObject;
class CardProto;

class SkillDisplayObject : public BaseObject {
public:
    // Slips lean by a random angle up to this many degrees either way.
    static constexpr float label_max_angle = 15.f;

    CardDisplayObject* cardDisplayObject = nullptr;
    // The name slip on each face of the display card.
    std::map<CardProto*, QuillHost::SceneObject*> eftNameGos;
    bool cardSkillIsDefault = false;
    const QuillFrameWork::CardSkillData* skillData = nullptr;
    int value = 0;

    // "Ⅰ".."Ⅹ" for 1 to 10, "" otherwise.
    std::string valueStr() const;
    // The name text with every "{0}" replaced by valueStr.
    std::string skillNameStr() const;
    // The description with every "{value}" replaced by value.
    std::string skillContentStr() const;
    // A named skill that is not a default one.
    bool isShowName() const;

    // Takes a name slip for the display card's face, when the name shows.
    void start() override;
    // Writes the name on the slips and tilts them.
    void refleshSkillShow();
    // Gives the slips back to their pool.
    void stop() override;

    std::string typeName() const override { return "SkillDisplayObject"; }

protected:
    std::unique_ptr<BaseObject> clone() const override { return std::make_unique<SkillDisplayObject>(*this); }
};
