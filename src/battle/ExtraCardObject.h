#pragma once
// A card taken from the card-choice popup into the extra slot. The loot it
// was taken as counts for the heart: the next offers are measured against
// the heart's loot level.
#include "battle/CardObject.h"

class ExtraCardObject : public CardObject {
public:
    void setTempLootLevel(const std::string& mark, int level) override;
};
