/*
 * Adjusts a card face's picture direction and the visibility of its life icons.
 */
#include "battle/KindView.h"

#include "battle/CardObject.h"
#include "battle/CardSkill.h"
#include "card_view/CardProto.h"
#include "data/CardSkillData.h"
#include "host/Image.h"
#include "host/SceneObject.h"

#include <cmath>

void KindView::mirrorPicture(CardProto& face, bool mirrored) {
    if (!face.pic) return;
    QuillHost::SceneObject& picture = face.pic->owner();
    QuillHost::Vector3 scale = picture.localScale();
    // Dropping the sign first makes repeated calls harmless: an x scale of -1.5 becomes 1.5
    // unmirrored and stays -1.5 mirrored.
    float width = std::fabs(scale.x);
    picture.setLocalScale({mirrored ? -width : width, scale.y, scale.z});
}

void KindView::hideLifeIconsForFreeSkills(CardObject& card, CardProto& face) {
    bool anyFree = false;
    for (CardSkill* skill : card.skillObjectList)
        if (skill->skillData && skill->skillData->costType == QuillFrameWork::CostType::None) anyFree = true;
    // Set both ways, so the icons return once no skill is free.
    if (face.lifeIconGroupObject) face.lifeIconGroupObject->setActive(!anyFree);
}
