/*
 * Fills one row of a card list from a card record and hands clicks to the console. cardData must
 * be set before start(), which writes the texts once; clickAction() reads ui and cardData afresh
 * at each click, and stop() gives up the row's object.
 */
#include "battle_screen/TestAddCardBtnNode.h"

#include "data/CardData.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "battle_screen/PopupUI_Debug.h"

#include <string>

namespace QuillFrameWork {

namespace {

void setChildText(QuillHost::SceneObject& root, const char* name, const std::string& text) {
    QuillHost::SceneObject* child = root.find(name);
    if (QuillHost::Text* label = child ? child->getComponent<QuillHost::Text>() : nullptr) label->setText(text);
}

// Destroying a line while its parent is being torn down would free it
// under the host's feet; it goes with the parent then.
bool goesWithAnAncestor(const QuillHost::SceneObject& object) {
    // Begins with the object itself, so one already marked destroyed is not destroyed a second
    // time.
    for (const QuillHost::SceneObject* o = &object; o; o = o->parent())
        if (o->isDestroyed()) return true;
    return false;
}

} // namespace

void TestAddCardBtnNode::start() {
    ButtonItemObject::start();
    if (!gameObject || !cardData) return;
    setChildText(*gameObject, "ID", std::to_string(cardData->id));
    setChildText(*gameObject, "Name", cardData->cardName());
    setChildText(*gameObject, "Type", std::string(enumName(cardData->cardType)));
}

void TestAddCardBtnNode::stop() {
    ButtonItemObject::stop();
    if (gameObject && !goesWithAnAncestor(*gameObject)) gameObject->destroy();
    // Cleared in both cases, because an object left to its ancestor must not be reached from here
    // either.
    gameObject = nullptr;
}

void TestAddCardBtnNode::clickAction() {
    if (ui && cardData) ui->ChoiceCard(*cardData);
    ButtonItemObject::clickAction();
}

} // namespace QuillFrameWork
