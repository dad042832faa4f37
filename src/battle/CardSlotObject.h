#pragma once
// One place of the table: where its card hangs on the screen, and which
// places an area, splash or piercing attack aimed at it reaches.
#include "core/GameVocabulary.h"
#include "host/Vector.h"

#include <vector>

namespace QuillHost {
class SceneObject;
}
class BattleScreen;

class CardSlotObject {
public:
    CardSlotObject(QuillFrameWork::SlotName name, QuillHost::SceneObject* place, BattleScreen* owner = nullptr)
        : slotName(name), tr(place), fightUI(owner) {}

    QuillFrameWork::SlotName slotName = QuillFrameWork::SlotName::none;
    // The slot's place on the screen; none when the table has no view.
    QuillHost::SceneObject* tr = nullptr;
    BattleScreen* fightUI = nullptr;
    std::vector<CardSlotObject*> roundSlotObjectList;
    std::vector<CardSlotObject*> splashSlotObjectList;
    std::vector<CardSlotObject*> punctureSlotObjectList;
    CardSlotObject* nextSlotObject = nullptr;
    CardSlotObject* preSlotObject = nullptr;
    QuillHost::Vector3 initLocalPosition{};

    // A twin of the place on the battle screen's overlay layer, made on
    // first use, where a card in action is drawn above the others. None
    // without a place or an overlay layer.
    QuillHost::SceneObject* cardOverlayTr();
    // Remembers where the place is now.
    void init();
    // Slides the place to pos over one view step.
    void moveToTarget(QuillHost::Vector3 pos);

private:
    QuillHost::SceneObject* _cardOverlayTr = nullptr;
};
