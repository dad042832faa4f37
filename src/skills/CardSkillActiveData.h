#pragma once
// The live numbers of one skill: its strength, how many qualifying events it
// has counted, and whether its one-shot cost has spent it. A skill has one
// set for real play and one for previews; each reads the owning card's real
// or preview numbers for its "life", so a skill's life is its card's life.
class CardActiveData;
class CardObject;

class CardSkillActiveData {
public:
    int value = 0;
    // Set when a LoseSkill skill has fired: the skill is spent.
    bool forceOverByLoseSkill = false;
    int conditionCount = 0;
    int conditionMaxCount = 0;

    // The card's numbers this set reads: its real ones, or its preview ones.
    // Looked up on each use, because a card renews its preview numbers when
    // its record is reloaded.
    void bind(CardObject* card, bool preview);
    CardActiveData* activeData() const;

    // The card's life (0 without a card); setting it refreshes the display.
    int life() const;
    void setLife(int v);
    bool isOverByLife() const { return life() <= 0; }
    bool canTrigger() const { return conditionCount >= conditionMaxCount; }

private:
    CardObject* card_ = nullptr;
    bool preview_ = false;
};
