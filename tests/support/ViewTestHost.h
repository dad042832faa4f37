#pragma once
// A headless host with the shipped resources and the card faces, for
// the card view tests.
#include "card_view/CardFaceComponents.h"
#include "host/ComponentRegistry.h"
#include "host/Host.h"
#include "host/Resources.h"
#include "host/SceneObject.h"

#include <gtest/gtest.h>

class ViewTestHost : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    ViewTestHost() {
        QuillHost::Resources::instance().setRoot(QUILL_SOURCE_RESOURCES);
        QuillHost::registerHostComponents();
        registerCardFaceComponents();
    }

    // Runs frames until `seconds` of game time have passed; returns frames run.
    int runFor(float seconds) {
        int frames = 0;
        float start = host.time().time();
        while (host.time().time() - start < seconds - 1e-5f) {
            host.step(kFrame);
            ++frames;
        }
        return frames;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host.step(kFrame);
    }

    QuillHost::Host host;
    QuillHost::SceneObject* root = host.createObject("root");
};
