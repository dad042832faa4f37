#pragma once
// The heart: the player's life. Dragged onto a monster or a chest it makes
// that card strike it; onto an NPC it starts the talk; onto a drug it is
// healed. Its point drives the screen's health effect, it glows while an NPC
// waits in a room, and losing it loses the battle.
#include "battle/CardObject.h"

class PlayerCardObject : public CardObject {
public:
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
    void hurt(CardAtkPara* para) override;
    void cureByPreview(CardCurePara* para) override;

    // The named actions, each with its preview twin.
    void beAtkAction(const QuillFrameWork::ValueList& args);
    void beAtkActionByPreview(const QuillFrameWork::ValueList& args);
    void npcAction(const QuillFrameWork::ValueList& args);
    void npcActionByPreview(const QuillFrameWork::ValueList&) {}
    void healAction(const QuillFrameWork::ValueList& args);
    void healActionByPreview(const QuillFrameWork::ValueList& args);
    void skillAction(const QuillFrameWork::ValueList& args);
    void skillActionByPreview(const QuillFrameWork::ValueList& args);
    void noneAction(const QuillFrameWork::ValueList& args);

    // On while an NPC lies in a room place.
    bool isRecommendActive() const { return recommendActive_; }

private:
    void HeartOnPointChange(int value);
    void TableOnCardChange(CardObject* card);
    void sendHealthEffect();
    void showHurtEffect();
    void refreshRecommend();

    bool following_ = false;
    bool recommendActive_ = false;
};
