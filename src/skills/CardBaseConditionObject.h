#pragma once
// The trigger condition of one skill. A condition listens to events of its
// card, of other cards or of the table; every event goes through the common
// gate checkExtraCondition (counting, spent skills, card kinds, body-slot
// rules, life, and the two condition strings) before the skill fires.
//
// The classes "CardConditionObject" + trigger type subscribe in start() and
// unsubscribe in stop(); the base listens to nothing.
//
// A condition string is subject|field|symbol|other, for example
// self|point|>=|5 or target|life|<|source (see IsConditionStrOK).
#include "core/BaseObject.h"
#include "core/GameVocabulary.h"
#include "skills/SkillPara.h"

#include <string>

namespace QuillFrameWork {
class CardSkillData;
}
class CardActiveData;
class CardBaseSkillObject;
class CardObject;
class CardSkillActiveData;
class BattleScreen;
class TableSlots;

class CardBaseConditionObject : public BaseObject {
public:
    using CardEventType = QuillFrameWork::CardEventType;

    // The skill that owns this condition; set right after creation.
    CardBaseSkillObject* skillObject = nullptr;

    CardObject* cardObject() const;
    const QuillFrameWork::CardSkillData* skillData() const;
    BattleScreen* fightUI() const;
    TableSlots* tableSlots() const;

    // What dropping a body card on target means for this skill.
    virtual CardEventType getCardEventType(CardObject* targetObj);

    // The common gate; realTrigger is false for previews, which never count.
    bool checkExtraCondition(CardObject* sourceObj, CardObject* targetObj, bool realTrigger);
    bool checkExtraConditionByPreview(CardObject* sourceObj, CardObject* targetObject) {
        return checkExtraCondition(sourceObj, targetObject, false);
    }
    // A faulty string logs and counts as met: bad data never blocks a skill.
    bool IsConditionStrOK(const std::string& cdtStr, CardObject* source, CardObject* target, bool isShowPreview);
    static bool IsCdtOK(int thisPt, int thatPt, const std::string& symbol);
    static bool checkCanTriggerByActiveData(const CardSkillActiveData& skillActiveData);

    std::string typeName() const override { return "CardBaseConditionObject"; }

protected:
    // fire: the real gate, then the skill's real trigger without callback.
    void fire(CardObject* source, CardObject* target, SkillPara para = {});
    // preview: the preview gate, then the skill's preview trigger.
    void preview(CardObject* source, CardObject* target, SkillPara para = {});
    // The skill's real trigger alone.
    void trigger(CardObject* source, CardObject* target, SkillPara para = {});

private:
    CardObject* cardByWord(const std::string& word, CardObject* source, CardObject* target, bool& known) const;
};
