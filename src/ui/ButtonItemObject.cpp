/*
 * Passes clicks on a scene object's button on to onClickAction, from start() until stop(); without
 * a button it only logs a warning.
 */
#include "ui/ButtonItemObject.h"

#include "core/Debuger.h"
#include "host/Button.h"
#include "host/SceneObject.h"

namespace QuillFrameWork {

void ButtonItemObject::start() {
    UIItemObject::start();
    btn = gameObject ? gameObject->getComponent<QuillHost::Button>() : nullptr;
    if (!btn) {
        Debuger::LogWarning("ButtonItemObject without a button on " + (gameObject ? gameObject->path() : "none"));
        return;
    }
    btn->onClick.add(this, &ButtonItemObject::clickAction);
    // stop() unhooks through this weak handle, so a button destroyed earlier is not touched.
    hooked_ = btn->weakAs(btn);
}

void ButtonItemObject::stop() {
    if (QuillHost::Button* live = hooked_.get()) live->onClick.remove(this, &ButtonItemObject::clickAction);
    hooked_.reset();
    btn = nullptr;
    UIItemObject::stop();
}

void ButtonItemObject::clickAction() { onClickAction.invoke(); }

} // namespace QuillFrameWork
