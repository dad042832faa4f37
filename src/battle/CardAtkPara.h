#pragma once
// One attack: who strikes whom, how hard, how often and how it spreads.
// Skills listening to the attack events change it while it is in flight.
#include "core/GameVocabulary.h"

#include <functional>
#include <memory>
#include <vector>

namespace QuillHost {
class SceneObject;
}
class CardObject;

class CardAtkPara {
public:
    CardObject* sourceObject = nullptr;
    CardObject* targetObject = nullptr;
    // Destroys every layer and ignores invincibility and defence.
    bool overKill = false;
    int point = 0;
    // Damage of the splash and piercing follow-up hits.
    int extraPoint = 0;
    // Number of hits; while launching, the hits still to go.
    int atkCount = 1;
    // The card hit strikes the heart back after the last hit.
    bool isHitBack = false;
    bool ignoreDefence = false;
    // Defence is worn down by what it absorbs.
    bool canChangeDefence = false;
    // Kinds still to apply, in order, each at most once.
    std::vector<CardAtkType> atkTypeList;
    // The attacker uses up a layer after the attack.
    bool canCostLifeByAtkOver = true;
    // Carried along; nothing reads it.
    bool canCostPointByAtkOver = true;
    // Where the hit lands on the target's view.
    QuillHost::SceneObject* hitPointObject = nullptr;
    // Runs when the hit's animation is over.
    std::function<void()> aniCallBack;

    // Appends a kind not yet in the list.
    void addAttackType(CardAtkType type);
    bool hasAttackType(CardAtkType type) const;

    // A copy of every field. Loops make one copy per hit and pass the hits
    // still to go including this one, so only the copy for the last hit
    // (count 1) carries the callback; this para's own is then cleared.
    std::unique_ptr<CardAtkPara> copy(int count);

    // Runs the callback once and clears it first, so a callback that starts
    // another hit cannot run twice.
    void runAniCallBack();
};
