/*
 * Reads the damage once at start; each round-over then deals the card a hit that names it as both
 * source and target.
 */
#include "battle/PoisonBuffObject.h"

#include "battle/CardAtkPara.h"
#include "battle/CardObject.h"

void PoisonBuffObject::start() {
    BuffObject::start();
    point = QuillFrameWork::getInt(config, "point", 0);
}

void PoisonBuffObject::CardObjectOnRoundOverAction() {
    if (isOver || !cardObject) return;
    // The round counts even when no attack parameters come back and so no hurt is dealt.
    currentRound += 1;
    if (CardAtkPara* para = cardObject->newAtkPara()) {
        para->sourceObject = cardObject;
        para->targetObject = cardObject;
        para->point = point;
        para->ignoreDefence = true;
        cardObject->hurt(para);
    }
    if (currentRound >= round) {
        isOver = true;
        currentRound = 0;
    }
}
