/*
 * Keeps the attack kinds free of duplicates and makes one animation callback serve a whole series
 * of hits.
 */
#include "battle/CardAtkPara.h"

#include <algorithm>

void CardAtkPara::addAttackType(CardAtkType type) {
    if (!hasAttackType(type)) atkTypeList.push_back(type);
}

bool CardAtkPara::hasAttackType(CardAtkType type) const {
    return std::find(atkTypeList.begin(), atkTypeList.end(), type) != atkTypeList.end();
}

std::unique_ptr<CardAtkPara> CardAtkPara::copy(int count) {
    auto copied = std::make_unique<CardAtkPara>(*this);
    if (count == 1) {
        // Copying the para duplicated the callback, so one side must drop it: with counts 3, 2, 1
        // the third copy keeps it.
        aniCallBack = nullptr;
    } else {
        copied->aniCallBack = nullptr;
    }
    return copied;
}

void CardAtkPara::runAniCallBack() {
    if (!aniCallBack) return;
    auto callback = std::move(aniCallBack);
    aniCallBack = nullptr;
    callback();
}
