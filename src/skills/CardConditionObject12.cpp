/*
 * Listens for hits its own card lands, keeping the base's accept-all test.
 */
#include "skills/CardConditionObject12.h"

#include "battle/CardObject.h"

CardConditionObject12::CardConditionObject12() : CardOwnAtkEventConditionObject(&CardObject::onAtkHurtTargetAction, &CardObject::onAtkHurtTargetActionByPreView) {}
