/*
 * Borrows a hurt text from the battle screen, shows it at the configured place and gives it back
 * when the unit stops.
 */
#include "battle/HurtUnit.h"

#include "battle/TableSlots.h"
#include "battle/BattleScreen.h"
#include "host/SceneObject.h"
#include "host/Text.h"

void HurtUnit::startPrepare() {
    key = "Bullet" + std::to_string(tableSlots ? tableSlots->getKeyCount() : 0);
    desc = configValue("desc").toText();
}

void HurtUnit::startObject() {
    BattleScreen* screen = tableSlots ? tableSlots->fightUI : nullptr;
    auto* place = configValue("targetTr").toObject<QuillHost::SceneObject>();
    // Without a screen, a pop function or an effect layer nothing is shown, yet the unit still
    // runs out its time.
    if (!screen || !screen->popHurtText || !screen->effectLayer) return;
    object = screen->popHurtText(screen->effectLayer);
    if (!object) return;
    if (place) object->setPosition(place->position());
    for (auto* text : object->getComponentsInChildren<QuillHost::Text>(true)) text->setText(desc);
}

void HurtUnit::update(float dt) {
    currentTime += dt;
    // Only asks for removal; the text is given back in stopObject.
    if (currentTime > showTime) deleteLater = true;
}

void HurtUnit::stopObject() {
    if (!object) return;
    if (tableSlots && tableSlots->fightUI && tableSlots->fightUI->pushHurtText) tableSlots->fightUI->pushHurtText(object);
    object = nullptr;
}
