/*
 * Decides whether a body card may be dragged or dropped on a target, and carries the drop out. The
 * target is first turned into an event, by the skills or by the card itself, and that event then
 * names the action to run. Real actions end through tryCardActionOver(true), even when nothing
 * fired; the preview twins never end an action.
 */
#include "battle/BodyCardRules.h"

#include "battle/CardObject.h"
#include "battle/CardSkill.h"
#include "battle/TableSlots.h"
#include "core/Debuger.h"

#include <string>
#include <vector>

using namespace QuillFrameWork;

namespace {
std::string kindText(const CardObject* card) { return card ? enumText(card->cardType()) : std::string("None"); }
} // namespace

bool BodyCardRules::checkCanDrag(const CardObject& self) {
    return self.tableSlots && self.tableSlots->canAddPlayerObjectResult();
}

bool BodyCardRules::checkCanEnterAction(CardObject& self, CardObject* target) {
    if (!target || target->isOver || target->isInWaitQueue || target->isInOverState()) return false;
    return self.getCardEventType(target) != CardEventType::None;
}

CardEventType BodyCardRules::eventBySkills(CardObject& self, CardObject* target, bool& targetRests) {
    // Also tells the caller why None came back: false means the target does not rest, true that no
    // skill claimed it.
    targetRests = target && !target->isOver && target->isInStayState();
    if (!targetRests) return CardEventType::None;
    for (CardSkill* skill : self.skillObjectList) {
        CardEventType answer = skill->getCardEventType(target);
        if (answer != CardEventType::None) return answer;
    }
    return CardEventType::None;
}

void BodyCardRules::runAction(CardObject& self, CardEventType eventType) {
    // False means the card has no action for this event; noneAction then ends the turn in its
    // place.
    if (self.invokeCardAction(eventType)) return;
    noneAction(self, eventType, self.targetObject);
}

void BodyCardRules::runActionByPreview(CardObject& self, CardEventType eventType) {
    // Unlike runAction, a preview without an event is dropped silently, as there is nothing to
    // end.
    if (eventType == CardEventType::None) return;
    self.invokeCardAction(eventType, true);
}

void BodyCardRules::skillAction(CardObject& self, CardObject* target) {
    // All skills are asked before one fires, so an effect of the first cannot change the answers
    // of the rest.
    std::vector<CardSkill*> firing;
    for (CardSkill* skill : self.skillObjectList)
        if (skill->getCardEventType(target) == CardEventType::SkillEvent) firing.push_back(skill);
    // The first skill gets the whole list and runs the chain from there.
    if (!firing.empty()) firing.front()->triggerSkill(firing, target, nullptr);
    self.tryCardActionOver(true);
}

void BodyCardRules::skillActionByPreview(CardObject& self, CardObject* target) {
    // front() on an empty list would be undefined.
    if (self.skillObjectList.empty()) return;
    self.skillObjectList.front()->triggerSkillByPreview(self.skillObjectList, target, nullptr);
}

void BodyCardRules::noneAction(CardObject& self, CardEventType eventType, CardObject* target) {
    Debuger::LogError("没有行动，EventType：" + enumText(eventType) + "   TargetObjType:" + kindText(target) +
                      "   OwbObjType:" + kindText(&self));
    self.tryCardActionOver(true);
}

void BodyCardRules::logNoneActionByPreview(CardObject& self, CardEventType eventType, CardObject* target) {
    Debuger::LogError("预显示，EventType：" + enumText(eventType) + "   TargetObjType:" + kindText(target) +
                      "   OwbObjType:" + kindText(&self));
}

CardEventType BodyCardRules::eventOf(const ValueList& args) {
    // Named actions carry the event as an integer in their first argument.
    if (args.empty()) return CardEventType::None;
    return static_cast<CardEventType>(args.front().toInt());
}
