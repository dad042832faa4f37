/*
 * Makes the right eye start dying when the left one stops, and adjusts picture and life icons
 * after the base redraws.
 */
#include "battle/EyeCardObject.h"

#include "battle/KindView.h"
#include "battle/TableSlots.h"

void EyeCardObject::stop() {
    // Worked out before the base stop; leftTable_ keeps a second stop from doing this again.
    bool wasLeftEye = slotName() == SlotName::eyeL && !leftTable_;
    leftTable_ = true;
    CardObject::stop();
    if (!wasLeftEye || !tableSlots) return;
    if (CardObject* right = tableSlots->getCardObject(SlotName::eyeR); right && right != this && !right->isOver)
        right->tryEnterPrepareOver(CardDeathType::Normal);
}

void EyeCardObject::refreshDefaultUI(CardProto& face) {
    CardObject::refreshDefaultUI(face);
    KindView::mirrorPicture(face, slotName() == SlotName::eyeL);
}

void EyeCardObject::refreshLifeUI(CardProto& face) {
    CardObject::refreshLifeUI(face);
    KindView::hideLifeIconsForFreeSkills(*this, face);
}
