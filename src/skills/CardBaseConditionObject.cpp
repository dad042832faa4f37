/*
 * Decides whether an event may wake a skill. fire() passes the event's source and target through
 * the gate, which tests places, counts, card kinds, life and the skill's two condition strings,
 * and then trigger() starts the skill. Real play and previews go the same way but read separate
 * sets of numbers, so a preview sees its own foreseen state. Condition strings that cannot be read
 * are logged and let the skill pass.
 */
#include "skills/CardBaseConditionObject.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/CardSkill.h"
#include "battle/TableSlots.h"
#include "data/CardData.h"
#include "data/CardSkillData.h"
#include "core/Debuger.h"
#include "skills/CardBaseSkillObject.h"
#include "data/ConditionString.h"

#include <algorithm>
#include <vector>

using namespace QuillFrameWork;

namespace {

// A missing card or a card without data matches no kind, and an empty list matches no card.
bool hasKind(const std::vector<CardType>& kinds, const CardObject* card) {
    if (!card || !card->cardData) return false;
    return std::find(kinds.begin(), kinds.end(), card->cardData->cardType) != kinds.end();
}

// May return null even for a card that exists, when that set of numbers has not been made; callers
// count this as 0.
CardActiveData* numbersOf(CardObject* card, bool preview) {
    if (!card) return nullptr;
    return preview ? card->previewActiveData.get() : card->activeData.get();
}

bool hasSkillOfRecord(const CardObject* card, int recordId) {
    for (const CardSkill* skill : card->skillObjectList)
        if (skill->skillData && skill->skillData->id == recordId) return true;
    return false;
}

std::string quoted(const std::string& cdtStr) { return "条件“" + cdtStr + "”"; }

} // namespace

// --- shortcuts ------------------------------------------------------------------------

CardObject* CardBaseConditionObject::cardObject() const { return skillObject ? skillObject->cardObject : nullptr; }

const CardSkillData* CardBaseConditionObject::skillData() const { return skillObject ? skillObject->skillData : nullptr; }

BattleScreen* CardBaseConditionObject::fightUI() const {
    CardObject* card = cardObject();
    return card ? card->fightUI : nullptr;
}

TableSlots* CardBaseConditionObject::tableSlots() const {
    CardObject* card = cardObject();
    return card ? card->tableSlots : nullptr;
}

CardEventType CardBaseConditionObject::getCardEventType(CardObject*) { return CardEventType::None; }

// By default only a skill that was forced to end by being lost is held back here.
bool CardBaseConditionObject::checkCanTriggerByActiveData(const CardSkillActiveData& skillActiveData) {
    return !skillActiveData.forceOverByLoseSkill;
}

// --- the gate ------------------------------------------------------------------------------

bool CardBaseConditionObject::checkExtraCondition(CardObject* sourceObj, CardObject* targetObj, bool realTrigger) {
    CardObject* card = cardObject();
    const CardSkillData* data = skillData();
    if (!card || !data) return false;
    // A right eye only ever fires through its left eye.
    if (card->slotName() == SlotName::eyeR) return false;
    // A card still in the waiting queue neither fires nor is fired at. The source card is not
    // tested for this.
    if ((targetObj && targetObj->isInWaitQueue) || card->isInWaitQueue) return false;

    // Taken by reference because the count below is written back into the skill's own numbers.
    CardSkillActiveData& numbers = realTrigger ? skillObject->activeData : skillObject->previewActiveData;
    // Counting comes before the kind tests: refused kinds still count.
    if (!numbers.canTrigger()) {
        // Only real play counts. A preview that counted would bring the skill nearer to firing
        // just by being looked at.
        if (realTrigger) numbers.conditionCount += 1;
        return false;
    }
    if (!checkCanTriggerByActiveData(numbers)) return false;
    // Both cards must be there and of a listed kind, so an event that brings no source or no
    // target is refused here.
    if (!hasKind(data->actionScTypes, sourceObj) || !hasKind(data->actionTgTypes, targetObj)) return false;

    // Body parts fire only from their own places.
    CardType kind = card->cardType();
    if (kind == CardType::Mouth && card->slotName() != SlotName::mouth) return false;
    if (kind == CardType::Eye && card->slotName() != SlotName::eyeL && card->slotName() != SlotName::eyeR) return false;

    // A skill that pays with life cannot fire once none is left; with other cost types a life of 0
    // does not block.
    if (numbers.life() <= 0 && data->costType == CostType::LoseLife) return false;

    // Both strings must hold. The second is not read once the first has refused, so its log lines
    // do not appear then either.
    return IsConditionStrOK(data->conditionV1, sourceObj, targetObj, !realTrigger) &&
           IsConditionStrOK(data->conditionV2, sourceObj, targetObj, !realTrigger);
}

// --- condition strings ------------------------------------------------------------------------

CardObject* CardBaseConditionObject::cardByWord(const std::string& word, CardObject* source, CardObject* target,
                                                bool& known) const {
    // Tells two kinds of null apart: "heart" with an empty slot is a known word without a card,
    // while a word such as "5" is not a card word at all.
    known = true;
    if (word == "self") return cardObject();
    if (word == "target") return target;
    if (word == "source") return source;
    if (word == "heart") {
        TableSlots* table = tableSlots();
        return table ? table->getCardObject(SlotName::heart) : nullptr;
    }
    known = false;
    return nullptr;
}

// Reads the four fields as subject, field, symbol and other side. For "heart", "life", "<=", "5"
// and a heart with life 4, the test is 4 <= 5 and the condition holds.
bool CardBaseConditionObject::IsConditionStrOK(const std::string& cdtStr, CardObject* source, CardObject* target,
                                               bool isShowPreview) {
    if (ConditionString::isEmpty(cdtStr)) return true;
    std::vector<std::string> fields = ConditionString::split(cdtStr);
    if (fields.size() != 4) {
        Debuger::LogError(quoted(cdtStr) + "应有四个字段，实有：" + std::to_string(fields.size()));
        return true;
    }
    const std::string& subjectWord = fields[0];
    const std::string& field = fields[1];
    const std::string& symbol = fields[2];
    const std::string& otherWord = fields[3];

    bool known = false;
    CardObject* subject = cardByWord(subjectWord, source, target, known);
    if (!known) {
        Debuger::LogError(quoted(cdtStr) + "的字段找不到：" + subjectWord);
        return true;
    }
    if (!subject) {
        // An empty heart slot (or an event without that card) is a table
        // state the data did not expect; like bad data it does not block.
        Debuger::LogWarning(quoted(cdtStr) + "的卡牌不在桌上：" + subjectWord);
        return true;
    }

    bool otherIsCard = false;
    CardObject* other = cardByWord(otherWord, source, target, otherIsCard);
    int thatPt = 0;
    // Card words are tried first, and only what is left has to be a whole number.
    if (!otherIsCard && !ConditionString::readInteger(otherWord, thatPt)) {
        Debuger::LogError(quoted(cdtStr) + "的比较值不是数字：" + otherWord);
        return true;
    }

    CardActiveData* subjectNumbers = numbersOf(subject, isShowPreview);
    CardActiveData* otherNumbers = numbersOf(other, isShowPreview);
    if (field == "point" || field == "life") {
        bool point = field == "point";
        int thisPt = subjectNumbers ? (point ? subjectNumbers->cardPoint() : subjectNumbers->cardLife()) : 0;
        // Another card that is absent counts as 0 instead of ending the test, unlike an absent
        // subject. "self", "point", ">", "target" without a target therefore asks whether the own
        // point is above 0.
        if (otherIsCard) thatPt = otherNumbers ? (point ? otherNumbers->cardPoint() : otherNumbers->cardLife()) : 0;
        return IsCdtOK(thisPt, thatPt, symbol);
    }
    if (field == "skill" || field == "slot") {
        // Skill ids and slots are only names in number form, so an order such as ">" has no
        // meaning for them.
        if (symbol != "=" && symbol != "!=") {
            Debuger::LogWarning(quoted(cdtStr) + "的skill字段不可以使用：" + symbol);
            return true;
        }
        bool equal = false;
        if (field == "skill") {
            // A card named as the other has no record id to compare with.
            equal = hasSkillOfRecord(subject, otherIsCard ? 0 : thatPt);
        } else {
            // Slots are compared by their enum values, so a number in the data has to be the value
            // of the SlotName meant.
            if (otherIsCard) thatPt = other ? static_cast<int>(other->slotName()) : 0;
            equal = static_cast<int>(subject->slotName()) == thatPt;
        }
        // For skills, "!=" holds only when none of the subject's skills has that record id; one
        // match among several is enough to refuse.
        return symbol == "=" ? equal : !equal;
    }
    Debuger::LogError(quoted(cdtStr) + "的字段找不到：" + field);
    return true;
}

// The subject's value stands on the left: 3, 5 and "<" ask whether 3 < 5. An unknown symbol is
// logged and passes, as other bad data does.
bool CardBaseConditionObject::IsCdtOK(int thisPt, int thatPt, const std::string& symbol) {
    if (symbol == "=") return thisPt == thatPt;
    if (symbol == "!=") return thisPt != thatPt;
    if (symbol == ">=") return thisPt >= thatPt;
    if (symbol == ">") return thisPt > thatPt;
    if (symbol == "<=") return thisPt <= thatPt;
    if (symbol == "<") return thisPt < thatPt;
    Debuger::LogError("条件的符号字段非法：" + symbol);
    return true;
}

// --- firing -----------------------------------------------------------------------------------

void CardBaseConditionObject::fire(CardObject* source, CardObject* target, SkillPara para) {
    // The gate runs exactly once for each event here, which matters because a refused real firing
    // can raise conditionCount.
    if (checkExtraCondition(source, target, true)) trigger(source, target, para);
}

// The null check comes first because the preview is handed straight to the skill, without going
// through trigger().
void CardBaseConditionObject::preview(CardObject* source, CardObject* target, SkillPara para) {
    if (skillObject && checkExtraConditionByPreview(source, target))
        skillObject->triggerSkillByPreview(source, target, nullptr, para);
}

// Does no gate test of its own, so a caller other than fire() must have made sure that the skill
// may run.
void CardBaseConditionObject::trigger(CardObject* source, CardObject* target, SkillPara para) {
    if (skillObject) skillObject->triggerSkill(source, target, nullptr, para);
}
