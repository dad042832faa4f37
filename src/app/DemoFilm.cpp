/*
 * Drives the grain and bloom of the PostProcessVolume on its own object.
 */
#include "app/DemoFilm.h"

#include "host/PostProcessVolume.h"
#include "host/SceneObject.h"

#include <cmath>

namespace QuillApp {

using namespace QuillHost;

void DemoFilm::update(float dt) {
    auto* volume = owner().getComponent<PostProcessVolume>();
    if (!volume) return;
    if (frame_++ % 8 == 0) {
        seed_ = seed_ * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result runs from 0 to just below 1.
        volume->profile.filmGrain.random = float(seed_ >> 8) / float(1u << 24);
    }
    breath_ += dt;
    volume->profile.bloom.intensity = 0.16f + 0.05f * std::sin(breath_ * 0.9f);
}

} // namespace QuillApp
