#pragma once
// Transforms a card into card record value once the hit or heal that woke the
// skill has been shown: the old card leaves as a transformation and a new card
// of that record takes its place. A record with actionCount 999 keeps the old
// card's action count.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject11 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject11"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;

private:
    static void transformCard(CardObject& card, int recordId);
    static Callback chain(Callback first, Callback then);
};
