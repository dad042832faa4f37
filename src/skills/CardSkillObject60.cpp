#include "skills/CardSkillObject60.h"

#include "battle/CardObject.h"
#include "frame/Debuger.h"
#include "skills/SkillScreenHooks.h"

void CardSkillObject60::chooseEnding() {
    FightUI* screen = cardObject ? cardObject->fightUI : nullptr;
    if (!screen) return;
    if (!SkillScreenHooks::setEndGameCardSkillValue(screen, value()))
        QuillFrameWork::Debuger::LogError("结局技能：战斗界面不能记录结局 " + std::to_string(value()));
    if (screen->isInDealState()) ScreenHooks::pushMainOrder(screen);
}

void CardSkillObject60::triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                           SkillPara para) {
    chooseEnding();
    CardBaseSkillObject::triggerSkillByNone(sourceObject, targetObject, std::move(callBack), para);
}

void CardSkillObject60::triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) {
    chooseEnding();
    CardBaseSkillObject::triggerSkillByObject(obj, std::move(callBack), para);
}
