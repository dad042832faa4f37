/*
 * Hands the base class its own card's hurt event and preview twin.
 */
#include "skills/CardConditionObject15.h"

#include "battle/CardObject.h"

CardConditionObject15::CardConditionObject15() : CardOwnAtkEventConditionObject(&CardObject::onHurtAction, &CardObject::onHurtActionByPreView) {}
