#pragma once
// A clip's pictures: a paper theatre of layers (generated sprites and
// texts) whose position, rotation, scale, colour and alpha move through key
// frames. Layers are drawn in order (later on top); a layer may hang from an
// earlier one (its parent) and then moves with it. Positions are in clip
// units (the clip's size, 1280 x 720 unless it says otherwise), y upwards,
// origin at the lower left.
//
// Each property runs through the keys that set it, eased by the later
// key's curve (or jumping, for a "hold" key); the layer's own value counts
// as a key at time 0, and after its last key the property keeps the last
// value. A layer with a time offset plays
// that much later (wrapping round in a looping clip).
//
// The JSON form is read by AssetLibrary (resources/README.md, "Clips").
#include "host/Color.h"
#include "host/Ease.h"
#include "host/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace QuillHost {

struct ClipPose {
    Vector2 position{};
    float rotation = 0.f; // degrees, anticlockwise
    Vector2 scale{1.f, 1.f};
    Color color = Color::white();
    float alpha = 1.f;
};

struct ClipKey {
    float time = 0.f;
    Ease ease = Ease::InOutSine;
    // Jump to this key's values at its time instead of moving towards them.
    bool hold = false;
    std::optional<Vector2> position;
    std::optional<float> rotation;
    std::optional<Vector2> scale;
    std::optional<Color> color;
    std::optional<float> alpha;
};

struct ClipLayer {
    std::string name;
    // Index of the parent layer (always an earlier one), or -1.
    int parent = -1;
    // What it shows: a generated sprite, a text, a plain rectangle of its
    // colour (solid), or nothing (a group).
    std::string sprite;
    bool solid = false;
    std::string text;
    std::string font = "handwriting";
    float fontSize = 32.f;
    Vector2 size{100.f, 100.f};
    Vector2 pivot{0.5f, 0.5f};
    ClipPose rest;
    std::vector<ClipKey> keys;
    float timeOffset = 0.f;
};

class ClipScript {
public:
    float length = 0.f;
    bool loop = false;
    Vector2 size{1280.f, 720.f};
    Color background = Color::clear();
    std::vector<ClipLayer> layers;

    // The layer's pose (in its parent's space) at time t of the clip.
    ClipPose poseAt(const ClipLayer& layer, float t) const;
    int indexOf(const std::string& name) const;
    // Names of every sprite the clip shows (lint, warming up).
    std::vector<std::string> spriteNames() const;
};

// Ease by its name ("Linear", "InOutSine", "OutBack", ...).
std::optional<Ease> easeFromName(const std::string& name);

} // namespace QuillHost
