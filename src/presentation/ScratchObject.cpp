/*
 * Moves one film scratch through its short life. show() rolls a height, a place and a speed,
 * update() then lowers the image step by step while a running count moves the state on, and hide()
 * ends it. In Prepare nothing moves until show() is called again.
 */
#include "presentation/ScratchObject.h"

#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "presentation/DustObject.h"

namespace QuillFrameWork {

ScratchObject::ScratchObject(QuillHost::SceneObject* image)
    : img(image ? image->weak() : QuillHost::WeakRef<QuillHost::SceneObject>()) {
    hide();
}

void ScratchObject::place() {
    if (auto* o = img.get())
        if (auto* rect = o->rectTransform()) rect->setAnchoredPosition({x, offsetY});
}

void ScratchObject::show(FilmRandom& random, float w, float h) {
    offsetY = random.unit() * h;
    x = DustObject::placement(random, w);
    place();
    if (auto* o = img.get()) o->setActive(true);
    currentDelay = 0;
    delay = 1;
    speed = random.unit() * 0.05f * h;
    _state = ScratchState::PrepareShow;
}

void ScratchObject::hide() {
    if (auto* o = img.get()) o->setActive(false);
    _state = ScratchState::Prepare;
}

void ScratchObject::update(FilmRandom& random, int stepFrames) {
    int old = frame++;
    // The frame counter goes on even while the scratch is hidden. With the default interval of 3
    // only the calls with old = 3, 6, 9 and so on get past this line.
    if (old % interval != 0 || _state == ScratchState::Prepare) return;
    currentDelay += stepFrames;
    // The count runs on through the states: each next one is short.
    if (currentDelay > delay) {
        switch (_state) {
        // With stepFrames 1 and delay 1, the first step counts 1 and stays, the second counts 2
        // and moves on.
        case ScratchState::PrepareShow:
            _state = ScratchState::Show;
            delay = random.range(1, 2);
            break;
        case ScratchState::Show:
            _state = ScratchState::ShowOver;
            delay = 1;
            break;
        default: hide(); return;
        }
    }
    offsetY -= speed;
    place();
}

} // namespace QuillFrameWork
