#pragma once
// A condition on one attack event of its own card and that event's preview
// twin: it fires with the attack's source and target and the attack itself,
// so the skill can change the attack in flight.
#include "core/Event.h"
#include "skills/CardBaseConditionObject.h"

class CardAtkPara;

class CardOwnAtkEventConditionObject : public CardBaseConditionObject {
public:
    using AtkEvent = QuillFrameWork::Event<CardAtkPara*> CardObject::*;

    CardOwnAtkEventConditionObject(AtkEvent realEvent, AtkEvent previewEvent)
        : realEvent_(realEvent), previewEvent_(previewEvent) {}

    void start() override;
    void stop() override;

    void CardObjectOnAtkEvent(CardAtkPara* para);
    void CardObjectOnAtkEventByPreview(CardAtkPara* para);

protected:
    // The test a class adds before firing (DoKill: the target is over).
    virtual bool acceptsAttack(CardAtkPara*, bool /*preview*/) { return true; }

private:
    AtkEvent realEvent_;
    AtkEvent previewEvent_;
    CardObject* followed_ = nullptr;
};
