/*
 * Hands the base class the pre-attack event raised on the attacked card.
 */
#include "skills/CardConditionObject14.h"

#include "battle/CardObject.h"

CardConditionObject14::CardConditionObject14() : CardOwnAtkEventConditionObject(&CardObject::onPreBeAtkAction, &CardObject::onPreBeAtkActionByPreView) {}
