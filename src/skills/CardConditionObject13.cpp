/*
 * Narrows the hurt-target event to hits that leave the target over, by overriding the base's test.
 */
#include "skills/CardConditionObject13.h"

#include "battle/CardActiveData.h"
#include "battle/CardAtkPara.h"
#include "battle/CardObject.h"

CardConditionObject13::CardConditionObject13()
    : CardOwnAtkEventConditionObject(&CardObject::onAtkHurtTargetAction, &CardObject::onAtkHurtTargetActionByPreView) {}

bool CardConditionObject13::acceptsAttack(CardAtkPara* para, bool preview) {
    CardObject* target = para->targetObject;
    if (!target) return false;
    // In a preview only the preview numbers carry the hit, so the real ones cannot answer here.
    CardActiveData* numbers = preview ? target->previewActiveData.get() : target->activeData.get();
    return numbers && numbers->isOver();
}
