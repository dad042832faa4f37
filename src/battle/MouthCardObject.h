#pragma once
// The mouth: dragged onto a weapon, a drug, or an eye or mouth lying in a
// room (or onto a hand that holds one), it eats that card. Its own strike,
// used by skills, costs it nothing.
#include "battle/CardObject.h"

class MouthCardObject : public CardObject {
public:
    static const std::map<CardEventType, std::string>& CardActionNames();
    const std::map<CardEventType, std::string>& cardActionNames() const override { return CardActionNames(); }
    bool invokeMethod(std::string_view name, const QuillFrameWork::ValueList& args) override;

    bool checkCanDrag() override;
    bool checkCanEnterAction(CardObject* target) override;
    CardEventType getCardEventType(CardObject* target) override;
    void runCardAction() override;
    void tryShowPreview() override;
    void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCostLifeByAtkOver) override;
    void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack,
                                          bool canCostLifeByAtkOver) override;
    void refreshLifeUI(CardProto& face) override;

    // What a drop on target would eat: the held card of a hand holding one,
    // otherwise the target itself.
    static CardObject* eatenCardOf(CardObject* target);

    void destroyAction(const QuillFrameWork::ValueList& args);
    void destroyActionByPreview(const QuillFrameWork::ValueList& args);
    void skillAction(const QuillFrameWork::ValueList& args);
    void skillActionByPreview(const QuillFrameWork::ValueList& args);
    void noneAction(const QuillFrameWork::ValueList& args);
};
