/*
 * Shows an image at a random spot, counts its life in slow updates and hides it again; the image
 * is held weakly, so the state runs on even after the image is gone.
 */
#include "presentation/DustObject.h"

#include "host/RectTransform.h"
#include "host/SceneObject.h"

#include <cmath>

namespace QuillFrameWork {

DustObject::DustObject(QuillHost::SceneObject* image) : img(image ? image->weak() : QuillHost::WeakRef<QuillHost::SceneObject>()) {
    hide();
}

float DustObject::placement(FilmRandom& random, float w) {
    int whole = std::max(1, int(w));
    float r = float(random.range(0, whole - 1));
    float d = (r - w / 2.f) / (w / 2.f);
    // Squaring d but keeping its sign crowds specks at the centre: for w 1920 and r 1440, d is 0.5
    // and the result 240, not 480.
    return w / 2.f * d * std::fabs(d);
}

void DustObject::show(FilmRandom& random, float w) {
    float x = placement(random, w), y = placement(random, w);
    if (auto* o = img.get()) {
        if (auto* rect = o->rectTransform()) rect->setAnchoredPosition({x, y});
        o->setActive(true);
    }
    currentDelay = 0;
    delay = random.range(3, 4);
    _state = DustState::Show;
}

void DustObject::hide() {
    if (auto* o = img.get()) o->setActive(false);
    _state = DustState::Prepare;
}

void DustObject::update(int stepFrames) {
    int old = frame++;
    // With interval 3 and delay 3, the speck is hidden at the fourth counted call, 10 to 12 calls
    // after show.
    if (old % interval != 0) return;
    if (_state != DustState::Show) return;
    currentDelay += stepFrames;
    if (currentDelay > delay) hide();
}

} // namespace QuillFrameWork
