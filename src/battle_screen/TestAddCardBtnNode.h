#pragma once
// One line of the debug console's card list: the card's id, name and kind,
// and a click that shows the card in the console.
#include "ui/ButtonItemObject.h"

namespace QuillFrameWork {

class CardData;
class PopupUI_Debug;

class TestAddCardBtnNode : public ButtonItemObject {
public:
    // The console's own copy of the record; lives as long as the console.
    const CardData* cardData = nullptr;
    QuillHost::SceneObject* pt = nullptr;
    PopupUI_Debug* ui = nullptr;

    // Fills the "ID", "Name" and "Type" texts and hooks the click.
    void start() override;
    // Unhooks and lets the line's object go.
    void stop() override;
    void clickAction() override;
};

} // namespace QuillFrameWork
