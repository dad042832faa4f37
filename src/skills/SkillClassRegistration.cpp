/*
 * Fills the class registry of DataUtils, so that skills and conditions can be created from a name
 * instead of a compiled-in type. Each entry ties a base class and a text name to a concrete class.
 * It has to run before the first lookup of these names. A new class needs its include above and an
 * entry here.
 */
#include "skills/SkillClassRegistration.h"

#include "battle/BossCardObject.h"
#include "data/DataUtils.h"
#include "skills/CardSkillObject10.h"
#include "skills/CardSkillObject11.h"
#include "skills/CardSkillObject12.h"
#include "skills/CardSkillObject13.h"
#include "skills/CardSkillObject14.h"
#include "skills/CardSkillObject15.h"
#include "skills/CardSkillObject16.h"
#include "skills/CardSkillObject17.h"
#include "skills/CardSkillObject18.h"
#include "skills/CardSkillObject19.h"
#include "skills/CardSkillObject20.h"
#include "skills/CardSkillObject21.h"
#include "skills/CardSkillObject22.h"
#include "skills/CardSkillObject23.h"
#include "skills/CardSkillObject24.h"
#include "skills/CardSkillObject25.h"
#include "skills/CardSkillObject26.h"
#include "skills/CardSkillObject27.h"
#include "skills/CardSkillObject28.h"
#include "skills/CardSkillObject29.h"
#include "skills/CardSkillObject30.h"
#include "skills/CardSkillObject31.h"
#include "skills/CardSkillObject32.h"
#include "skills/CardSkillObject33.h"
#include "skills/CardSkillObject34.h"
#include "skills/CardSkillObject35.h"
#include "skills/CardSkillObject36.h"
#include "skills/CardSkillObject37.h"
#include "skills/CardSkillObject38.h"
#include "skills/CardSkillObject39.h"
#include "skills/CardSkillObject40.h"
#include "skills/CardSkillObject41.h"
#include "skills/CardSkillObject42.h"
#include "skills/CardSkillObject60.h"
#include "skills/CardConditionObject0.h"
#include "skills/CardConditionObject1.h"
#include "skills/CardConditionObject2.h"
#include "skills/CardConditionObject3.h"
#include "skills/CardConditionObject4.h"
#include "skills/CardConditionObject5.h"
#include "skills/CardConditionObject6.h"
#include "skills/CardConditionObject7.h"
#include "skills/CardConditionObject8.h"
#include "skills/CardConditionObject9.h"
#include "skills/CardConditionObject10.h"
#include "skills/CardConditionObject11.h"
#include "skills/CardConditionObject12.h"
#include "skills/CardConditionObject13.h"
#include "skills/CardConditionObject14.h"
#include "skills/CardConditionObject15.h"
#include "skills/CardConditionObject16.h"
#include "skills/CardConditionObject17.h"
#include "skills/CardConditionObject18.h"
#include "skills/CardConditionObject19.h"
#include "skills/CardConditionObject21.h"
#include "skills/CardConditionObject22.h"
#include "skills/CardConditionObject24.h"
#include "skills/CardConditionObject99.h"

namespace QuillFrameWork {

// Effect types 10 to 42 and 60 have a skill class, trigger types 0 to 19,
// 21, 22, 24 and 99 a condition class; any other number is a data fault that
// the lint reports and the game skips with an error.
void registerSkillClassNames(DataUtils& utils) {
    // The boss is this subsystem's card kind: it acts in phases of skills.
    registerBossCardClass(utils);
    // The first type is the base a lookup asks for, the second the class to create. The name is
    // plain text that the compiler does not compare with the class beside it, so a typing error
    // builds cleanly and shows up only when the name is looked up.
    utils.registerClass<CardSkill, CardSkillObject10>("CardSkillObject10");
    utils.registerClass<CardSkill, CardSkillObject11>("CardSkillObject11");
    // This class and the next override the triggers themselves, since a heal and an attack carry
    // the callback along instead of finishing at once.
    utils.registerClass<CardSkill, CardSkillObject12>("CardSkillObject12");
    utils.registerClass<CardSkill, CardSkillObject13>("CardSkillObject13");
    utils.registerClass<CardSkill, CardSkillObject14>("CardSkillObject14");
    // This entry and the next are a pair that differs in the sign of the change and in the preview
    // mark; a change to one usually needs the same change in the other.
    utils.registerClass<CardSkill, CardSkillObject15>("CardSkillObject15");
    utils.registerClass<CardSkill, CardSkillObject16>("CardSkillObject16");
    utils.registerClass<CardSkill, CardSkillObject17>("CardSkillObject17");
    utils.registerClass<CardSkill, CardSkillObject18>("CardSkillObject18");
    utils.registerClass<CardSkill, CardSkillObject19>("CardSkillObject19");
    utils.registerClass<CardSkill, CardSkillObject20>("CardSkillObject20");
    // Number 21 is not absent: its entry stands after 42.
    utils.registerClass<CardSkill, CardSkillObject22>("CardSkillObject22");
    // Works on life with the opposite sign to the entry above, so the two should be kept alike.
    utils.registerClass<CardSkill, CardSkillObject23>("CardSkillObject23");
    // This entry and the next both change defence and tell the card's view, by DefIncrease and
    // DefReduce.
    utils.registerClass<CardSkill, CardSkillObject24>("CardSkillObject24");
    utils.registerClass<CardSkill, CardSkillObject25>("CardSkillObject25");
    utils.registerClass<CardSkill, CardSkillObject26>("CardSkillObject26");
    // The class adds nothing to number 26 except its type name, but it needs an entry of its own
    // because lookups go by name. A change to 26 changes this one as well.
    utils.registerClass<CardSkill, CardSkillObject27>("CardSkillObject27");
    // From here to 32 the classes modify an attack order instead of a card. They are still
    // registered under CardSkill, so the code that creates them need not tell the kinds apart.
    utils.registerClass<CardSkill, CardSkillObject28>("CardSkillObject28");
    utils.registerClass<CardSkill, CardSkillObject29>("CardSkillObject29");
    utils.registerClass<CardSkill, CardSkillObject30>("CardSkillObject30");
    utils.registerClass<CardSkill, CardSkillObject31>("CardSkillObject31");
    utils.registerClass<CardSkill, CardSkillObject32>("CardSkillObject32");
    // A card effect standing among the attack modifiers: the number alone does not tell which kind
    // a class is.
    utils.registerClass<CardSkill, CardSkillObject33>("CardSkillObject33");
    utils.registerClass<CardSkill, CardSkillObject34>("CardSkillObject34");
    utils.registerClass<CardSkill, CardSkillObject35>("CardSkillObject35");
    utils.registerClass<CardSkill, CardSkillObject36>("CardSkillObject36");
    utils.registerClass<CardSkill, CardSkillObject37>("CardSkillObject37");
    utils.registerClass<CardSkill, CardSkillObject38>("CardSkillObject38");
    // Replaces a whole card and overrides just the two real triggers, so its preview is whatever
    // the base class does.
    utils.registerClass<CardSkill, CardSkillObject39>("CardSkillObject39");
    utils.registerClass<CardSkill, CardSkillObject40>("CardSkillObject40");
    utils.registerClass<CardSkill, CardSkillObject41>("CardSkillObject41");
    // Its effect asks the same registry for PoisonBuffObject under CardBuff. That name needs an
    // entry too; when no buff comes back, the skill leaves the card as it was.
    utils.registerClass<CardSkill, CardSkillObject42>("CardSkillObject42");
    utils.registerClass<CardSkill, CardSkillObject21>("CardSkillObject21");
    // The numbers jump from 42 to 60 here; nothing is registered for those between.
    utils.registerClass<CardSkill, CardSkillObject60>("CardSkillObject60");
    // From here on the base is CardBaseConditionObject, so a lookup for a condition has to name
    // that base and not CardSkill.
    utils.registerClass<CardBaseConditionObject, CardConditionObject0>("CardConditionObject0");
    utils.registerClass<CardBaseConditionObject, CardConditionObject1>("CardConditionObject1");
    utils.registerClass<CardBaseConditionObject, CardConditionObject2>("CardConditionObject2");
    utils.registerClass<CardBaseConditionObject, CardConditionObject3>("CardConditionObject3");
    utils.registerClass<CardBaseConditionObject, CardConditionObject4>("CardConditionObject4");
    utils.registerClass<CardBaseConditionObject, CardConditionObject5>("CardConditionObject5");
    utils.registerClass<CardBaseConditionObject, CardConditionObject6>("CardConditionObject6");
    utils.registerClass<CardBaseConditionObject, CardConditionObject7>("CardConditionObject7");
    utils.registerClass<CardBaseConditionObject, CardConditionObject8>("CardConditionObject8");
    utils.registerClass<CardBaseConditionObject, CardConditionObject9>("CardConditionObject9");
    utils.registerClass<CardBaseConditionObject, CardConditionObject10>("CardConditionObject10");
    utils.registerClass<CardBaseConditionObject, CardConditionObject11>("CardConditionObject11");
    utils.registerClass<CardBaseConditionObject, CardConditionObject12>("CardConditionObject12");
    utils.registerClass<CardBaseConditionObject, CardConditionObject13>("CardConditionObject13");
    utils.registerClass<CardBaseConditionObject, CardConditionObject14>("CardConditionObject14");
    utils.registerClass<CardBaseConditionObject, CardConditionObject15>("CardConditionObject15");
    utils.registerClass<CardBaseConditionObject, CardConditionObject16>("CardConditionObject16");
    utils.registerClass<CardBaseConditionObject, CardConditionObject17>("CardConditionObject17");
    utils.registerClass<CardBaseConditionObject, CardConditionObject18>("CardConditionObject18");
    utils.registerClass<CardBaseConditionObject, CardConditionObject19>("CardConditionObject19");
    // Number 20 has no entry, so the sequence skips from 19 to 21.
    utils.registerClass<CardBaseConditionObject, CardConditionObject21>("CardConditionObject21");
    utils.registerClass<CardBaseConditionObject, CardConditionObject22>("CardConditionObject22");
    // Number 23 is left out in the same way; do not take the list as an unbroken range.
    utils.registerClass<CardBaseConditionObject, CardConditionObject24>("CardConditionObject24");
    // Stands apart from the numbered run, but is registered and looked up by name like the rest.
    utils.registerClass<CardBaseConditionObject, CardConditionObject99>("CardConditionObject99");
}

} // namespace QuillFrameWork
