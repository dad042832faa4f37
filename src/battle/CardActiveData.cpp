/*
 * Holds a card's point, life and defence, and turns a point that runs out into a lost layer. Point
 * changes meet in setPoint, which may lower life before it writes the point. The setters go
 * through setValue, while init writes the fields directly and clears the locks.
 */
#include "battle/CardActiveData.h"

#include <algorithm>

namespace {
void initNumber(NumberDisplayObject& number, int value) {
    number.lockValue = false;
    number.lockDisplayValue = false;
    number.value = value;
    number.displayValue = value;
}
} // namespace

void CardActiveData::init(int point, int maxPointValue, int life, int def) {
    initNumber(pointObj, point);
    initNumber(lifeObj, life);
    initNumber(defenceObj, std::max(0, def));
    maxPoint = maxPointValue;
    initCardPoint = point;
    _invincibleCount = 0;
    round = 0;
}

// Leaves initCardPoint, the round and the invincible count alone, so a layer lost later still
// restarts from the earlier initCardPoint.
void CardActiveData::reset(int point, int maxPointValue, int life, int def) {
    lifeObj.setValue(life, false);
    maxPoint = maxPointValue;
    pointObj.setValue(point, false);
    defenceObj.setValue(std::max(0, def), false);
    pointObj.refresh();
    lifeObj.refresh();
    defenceObj.refresh();
}

void CardActiveData::setPoint(int v, bool refresh) {
    if (v <= 0) {
        // With no layer left there is none to use up: destroying every layer
        // (life 0, then point 0) leaves life at 0.
        if (cardLife() > 0) setLife(cardLife() - 1, refresh);
        // Reads the life just lowered, so the order matters. With initCardPoint 5, life 2 becomes
        // life 1 and point 5; life 1 becomes life 0 and point 0.
        pointObj.setValue(cardLife() > 0 ? initCardPoint : 0, refresh);
        return;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    pointObj.setValue(std::clamp(v, 0, std::max(0, maxPoint)), refresh);
}

void CardActiveData::addPoint(int d, bool refresh) {
    setPoint(std::clamp(cardPoint() + d, 0, std::max(0, maxPoint)), refresh);
}

void CardActiveData::setLife(int v, bool refresh) { lifeObj.setValue(v, refresh); }

void CardActiveData::setDefence(int v, bool refresh) { defenceObj.setValue(std::max(0, v), refresh); }

void CardActiveData::setRound(int v) {
    round = v;
    onRoundCountChangeAction.invoke();
}

void CardActiveData::setInvincibleCount(int v) {
    // Grants do not stack: 3 is stored as 1.
    _invincibleCount = std::clamp(v, 0, 1);
    onInvincibleCountChangeAction.invoke();
}

bool CardActiveData::isOver() const { return cardLife() <= 0 || forceOver; }

void CardActiveData::setIsLookValue(bool b) {
    pointObj.lockValue = b;
    lifeObj.lockValue = b;
    defenceObj.lockValue = b;
}

void CardActiveData::setIsLookDisplayValue(bool b) {
    pointObj.lockDisplayValue = b;
    lifeObj.lockDisplayValue = b;
    defenceObj.lockDisplayValue = b;
}

void CardActiveData::copyFrom(const CardActiveData& other) {
    // Writes through setValue because setPoint would clamp to the old maxPoint and take a layer
    // for a copied point of 0.
    lifeObj.setValue(other.cardLife());
    pointObj.setValue(other.cardPoint());
    defenceObj.setValue(other.cardDef());
    maxPoint = other.maxPoint;
    initCardPoint = other.initCardPoint;
    forceOver = other.forceOver;
    _invincibleCount = other._invincibleCount;
    testInvincible = other.testInvincible;
    ignoreCostPointCount = other.ignoreCostPointCount;
    if (round != other.round) setRound(other.round);
}
