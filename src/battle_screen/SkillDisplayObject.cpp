/*
 * Turns one skill record into display strings and into labels borrowed from CacheManager. start
 * takes a label for the display card's face and files it in eftNameGos, refleshSkillShow fills in
 * and tilts whatever that map holds, and stop hands the labels back. The map is the only link to
 * the borrowed labels, so stop has to run before start is called again.
 */
#include "battle_screen/SkillDisplayObject.h"

#include "battle_screen/CardDisplayObject.h"
#include "card_view/CardProto.h"
#include "data/CardSkillData.h"
#include "data/TextLib.h"
#include "core/RandomSync.h"
#include "core/TextFormat.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "presentation/CacheManager.h"


using QuillFrameWork::CacheManager;
using QuillFrameWork::replaceAll;
using QuillFrameWork::romanNumeral;
using QuillFrameWork::TextLib;
using QuillHost::SceneObject;

std::string SkillDisplayObject::valueStr() const { return romanNumeral(value); }

// Text id 0 is "no text": a nameless skill must not show the missing-text
// placeholder in its tip line.
std::string SkillDisplayObject::skillNameStr() const {
    if (!skillData || skillData->skillNameId == 0) return "";
    return replaceAll(TextLib::Instance().GetString(skillData->skillNameId), "{0}", valueStr());
}

std::string SkillDisplayObject::skillContentStr() const {
    if (!skillData || skillData->skillContentStrId == 0) return "";
    return replaceAll(TextLib::Instance().GetString(skillData->skillContentStrId), "{value}", std::to_string(value));
}

bool SkillDisplayObject::isShowName() const { return skillData && skillData->skillNameId != 0 && !cardSkillIsDefault; }

void SkillDisplayObject::start() {
    // The map is emptied before the checks, so a skill that shows no name, or a card without a
    // face, leaves it empty and the later calls have nothing to loop over.
    eftNameGos.clear();
    if (!isShowName() || !cardDisplayObject) return;
    CardProto* face = cardDisplayObject->cardProto;
    if (!face || !face->eftNamesPt) return;
    if (SceneObject* label = CacheManager::Instance().popSkillProto(face->eftNamesPt)) eftNameGos[face] = label;
}

void SkillDisplayObject::refleshSkillShow() {
    if (!isShowName()) return;
    std::string name = skillNameStr();
    for (auto& [face, label] : eftNameGos) {
        if (SceneObject* nameObj = label->find("Name")) {
            if (auto* text = nameObj->getComponent<QuillHost::Text>()) text->setText(name);
            if (SceneObject* timeOut = nameObj->find("time_out")) timeOut->setActive(false);
        }
        // The random factor runs from 0 to 1, so 0 gives -15 degrees, 0.5 gives 0 and 1 gives 15.
        float angle = -label_max_angle + 2.f * label_max_angle * RandomLooks::CCRANDOM_0_1();
        label->setLocalEulerAngles({0.f, 0.f, angle});
    }
}

void SkillDisplayObject::stop() {
    for (auto& [face, label] : eftNameGos) CacheManager::Instance().pushSkillProto(label);
    eftNameGos.clear();
}
