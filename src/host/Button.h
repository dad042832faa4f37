#pragma once
// A clickable button. onClick fires on a click while interactable.
#include "host/Selectable.h"
#include "core/Event.h"

namespace QuillHost {

class Button : public Selectable {
public:
    QuillFrameWork::Event<> onClick;

    // As if clicked (keyboard and game-pad confirm); respects interactable.
    void press();
    std::unique_ptr<Component> clone() const override;

protected:
    void onClicked(PointerEventData& data) override;
};

} // namespace QuillHost
