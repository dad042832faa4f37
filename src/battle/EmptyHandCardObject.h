#pragma once
// An empty hand (handL_empty, handR_empty). It picks up weapons, eyes and
// mouths from the rooms, strikes with a held weapon, fights bare-handed
// (the monster strikes the heart), heals with drugs, talks to NPCs and puts
// held eyes or a held mouth onto the face. The card it holds lies in handL or
// handR, covering the hand.
#include "battle/CardObject.h"

class EmptyHandCardObject : public CardObject {
public:
    // The card held.
    CardObject* equipCardObject = nullptr;

    static const std::map<CardEventType, std::string>& CardActionNames();
    const std::map<CardEventType, std::string>& cardActionNames() const override { return CardActionNames(); }
    bool invokeMethod(std::string_view name, const QuillFrameWork::ValueList& args) override;

    void start() override;
    void stop() override;
    bool checkCanDrag() override;
    bool checkCanEnterAction(CardObject* target) override;
    CardEventType getCardEventType(CardObject* target) override;
    void runCardAction() override;
    void tryShowPreview() override;
    CardObject* getAimPicCardObj() override;
    void CardProtoOnPointerEnter(PointerEventData& data) override;
    void setEquipment(CardObject* card) override;

    // The slot the held card lies in.
    SlotName heldSlotName() const;

    // The named actions, each with its preview twin.
    void catchAction(const QuillFrameWork::ValueList& args);
    void catchActionByPreview(const QuillFrameWork::ValueList&) {}
    void changeWeaponAction(const QuillFrameWork::ValueList& args);
    void changeWeaponActionByPreview(const QuillFrameWork::ValueList&) {}
    void beAttackAction(const QuillFrameWork::ValueList& args);
    void beAttackActionByPreview(const QuillFrameWork::ValueList& args);
    void npcAction(const QuillFrameWork::ValueList& args);
    void npcActionByPreview(const QuillFrameWork::ValueList&) {}
    void equipEyesAction(const QuillFrameWork::ValueList& args);
    void equipEyesActionByPreview(const QuillFrameWork::ValueList&) {}
    void equipMouthAction(const QuillFrameWork::ValueList& args);
    void equipMouthActionByPreview(const QuillFrameWork::ValueList&) {}
    void atkAction(const QuillFrameWork::ValueList& args);
    void atkActionByPreview(const QuillFrameWork::ValueList& args);
    void skillAction(const QuillFrameWork::ValueList& args);
    void skillActionByPreview(const QuillFrameWork::ValueList& args);
    void healAction(const QuillFrameWork::ValueList& args);
    void healActionByPreview(const QuillFrameWork::ValueList& args);
    void noneAction(const QuillFrameWork::ValueList& args);
    void noneActionByPreview(const QuillFrameWork::ValueList& args);

private:
    CardEventType eventWhenHolding(CardObject* held, CardObject* target) const;
    CardEventType eventWhenEmpty(CardObject* target) const;
    // The card that heals the heart: the held drug when the target is the
    // heart itself, otherwise the target.
    CardObject* healerFor(CardObject* target) const;
    CardObject* heart() const;
    void pickUp(CardObject* target);
    void release();
    void showHand(bool holding);
    void TableOnAddHeldCard(CardObject* card);
    void EquipOnLeave(CardObject* card);

    bool following_ = false;
};
