/*
 * Hands the base class the own card's pre-attack event and its preview twin.
 */
#include "skills/CardConditionObject10.h"

#include "battle/CardObject.h"

CardConditionObject10::CardConditionObject10() : CardOwnAtkEventConditionObject(&CardObject::onPreAtkAction, &CardObject::onPreAtkActionByPreView) {}
