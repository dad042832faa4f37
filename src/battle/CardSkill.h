#pragma once
// A skill as its card sees it. The skill classes (built by name,
// "CardSkillObject" + effect type) derive from this; a card builds them,
// updates them every frame, stops and drops the spent ones, and asks them for
// their tooltip line, their drag answer and their preview numbers.
#include "core/BaseObject.h"
#include "core/GameVocabulary.h"

#include <functional>
#include <string>
#include <vector>

namespace QuillFrameWork {
class CardSkillData;
}
namespace QuillHost {
class SceneObject;
}
class CardObject;
class CardProto;

class CardSkill : public BaseObject {
public:
    using Callback = std::function<void()>;

    bool needStatusObject() const override { return true; }

    CardObject* cardObject = nullptr;
    const QuillFrameWork::CardSkillData* skillData = nullptr;
    // An intrinsic skill: no name label, no tooltip line; its text is the
    // card's body text.
    bool cardSkillIsDefault = false;
    // Spent; the card stops and removes it.
    bool isOver = false;
    // Holds the table lock under this while it fires.
    std::string key;

    virtual int value() const { return value_; }
    virtual void setValue(int v) { value_ = v; }

    // The card already had this skill and was given it again.
    virtual void reloadData(const QuillFrameWork::CardSkillData&) {}
    // Copies the live skill numbers into the preview ones.
    virtual void refreshPreviewData() {}
    // Redraws the skill's labels on the card's views.
    virtual void refleshSkillShow() {}
    // What dropping the card on target would mean for this skill.
    virtual QuillFrameWork::CardEventType getCardEventType(CardObject*) { return QuillFrameWork::CardEventType::None; }

    virtual std::string skillNameStr() const { return {}; }
    virtual std::string skillContentStr() const { return {}; }
    // Shown with a name label (not a default skill, has a name text).
    virtual bool isShowName() const { return false; }
    // The name label on one face of the card's view (none: no label there).
    virtual QuillHost::SceneObject* nameLabelOn(const CardProto*) const { return nullptr; }

    // Fires the skills of the list one after the other on target, consuming
    // the list, then callBack. Called on the list's first skill.
    virtual void triggerSkill(std::vector<CardSkill*> list, CardObject* target, Callback callBack) {
        (void)list;
        (void)target;
        if (callBack) callBack();
    }
    virtual void triggerSkillByPreview(std::vector<CardSkill*> list, CardObject* target, Callback callBack) {
        (void)list;
        (void)target;
        if (callBack) callBack();
    }

protected:
    int value_ = 0;
};
