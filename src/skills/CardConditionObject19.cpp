/*
 * Hands the base class the event raised before its own card is hurt.
 */
#include "skills/CardConditionObject19.h"

#include "battle/CardObject.h"

CardConditionObject19::CardConditionObject19() : CardOwnAtkEventConditionObject(&CardObject::onPreHurtAction, &CardObject::onPreHurtActionByPreView) {}
