/*
 * Fills a clip script from JSON fields, reporting mistakes through the reader and carrying on with
 * usable values. The order counts: an included clip is the base, then come the file's own size,
 * background and layers, and last the replacement keys, which may name included and new layers
 * alike. Layers are appended as they are read, and names are looked up in that growing list.
 */
#include "host/ClipScriptReader.h"

#include "host/FieldReader.h"

namespace QuillHost {

using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;

namespace {

constexpr int kMaxRepeat = 200;

// A number (both axes) or [x, y].
Vector2 readScale(FieldReader& r, std::string_view key, Vector2 fallback) {
    // A missing key keeps the fallback, a plain 2 gives {2, 2}, and anything else is left to
    // vector2().
    const Value* v = r.raw(key);
    if (!v) return fallback;
    if (v->isNumber()) return {v->toFloat(), v->toFloat()};
    return r.vector2(key, fallback);
}

void readPose(FieldReader& r, ClipPose& pose) {
    pose.position = r.vector2("position", pose.position);
    pose.rotation = r.number("rotation", pose.rotation);
    pose.scale = readScale(r, "scale", pose.scale);
    pose.color = r.color("color", pose.color);
    pose.alpha = r.number("alpha", pose.alpha);
}

} // namespace

void ClipScriptReader::read(FieldReader& r, const std::string& file, const IncludeLoader& include, ClipScript& script) {
    if (r.has("include")) {
        std::string path = r.text("include");
        // Having no loader is reported just like a path that leads nowhere.
        auto base = include ? include(path) : nullptr;
        if (!base)
            r.fail("include", "no clip with pictures at \"" + path + "\"");
        else
            script.layers = base->layers;
        if (base) {
            // Set before the file's own fields are read, so that these serve as their fallbacks.
            // The included clip's length and loop are not taken over.
            script.size = base->size;
            script.background = base->background;
        }
    }
    script.size = r.vector2("size", script.size);
    if (script.size.x <= 0.f || script.size.y <= 0.f) r.fail("size", "a clip's size must be positive");
    script.background = r.color("background", script.background);
    eachObjectIn(r, file, "layers", [&](FieldReader& l, size_t) { readLayer(l, file, script); });
    // New keys for layers of the included clip, by name.
    if (const Value* v = r.raw("keys")) {
        const ValueMap* m = v->asMap();
        if (!m) {
            r.fail("keys", "expected an object of layer names");
        } else {
            FieldReader byName(*m, file, r.placeOf("keys"));
            for (const auto& [name, list] : *m) {
                // Copies of a repeated layer are found one by one: "star" is the first, "star#1"
                // the second. Keys given here are used as written, without the repeat's step or
                // turn.
                int index = script.indexOf(name);
                (void)list;
                if (index < 0) {
                    byName.fail(name, "no layer named \"" + name + "\"");
                    byName.raw(name);
                    continue;
                }
                auto& keys = script.layers[static_cast<size_t>(index)].keys;
                // The new keys replace the old ones altogether. Clearing first also lets the time
                // check in readKeys() start afresh instead of comparing with the old last key.
                keys.clear();
                readKeys(byName, name, file, keys);
            }
            r.absorb(byName);
        }
    }
}

void ClipScriptReader::readLayer(FieldReader& r, const std::string& file, ClipScript& script) {
    ClipLayer layer;
    layer.name = r.text("name");
    if (layer.name.empty()) r.fail("name", "a layer needs a name");
    // Included layers are in the list already, so their names are taken too.
    if (script.indexOf(layer.name) >= 0) r.fail("name", "layer \"" + layer.name + "\" is declared twice");
    if (r.has("parent")) {
        std::string parent = r.text("parent");
        // The list holds just the layers read so far, so a parent always has a smaller index,
        // which ClipStage needs when it builds them in order. A name not found leaves -1, a layer
        // without a parent.
        layer.parent = script.indexOf(parent);
        if (layer.parent < 0) r.fail("parent", "no earlier layer named \"" + parent + "\"");
    }
    layer.sprite = r.text("sprite");
    layer.text = r.text("text");
    layer.solid = r.flag("solid", false);
    if (!layer.sprite.empty() && !layer.text.empty()) r.fail("text", "a layer shows a sprite or a text, not both");
    layer.font = r.text("font", layer.font);
    layer.fontSize = r.number("fontSize", layer.fontSize);
    layer.size = r.vector2("size", layer.size);
    layer.pivot = r.vector2("pivot", layer.pivot);
    readPose(r, layer.rest);
    layer.timeOffset = r.number("delay", 0.f);
    readKeys(r, "keys", file, layer.keys);

    // The count includes the layer itself, so 1 means no further copies.
    int count = 1;
    Vector2 step{};
    float delay = 0.f, turn = 0.f;
    if (const Value* v = r.raw("repeat")) {
        if (const ValueMap* m = v->asMap()) {
            FieldReader rep(*m, file, r.placeOf("repeat"));
            count = rep.integer("count", 1);
            if (count < 1 || count > kMaxRepeat)
                rep.fail("count", "a layer repeats 1 to " + std::to_string(kMaxRepeat) + " times");
            step = rep.vector2("step", step);
            delay = rep.number("delay", 0.f);
            turn = rep.number("rotation", 0.f);
            rep.failUnused();
            r.absorb(rep);
        } else {
            r.fail("repeat", "expected {\"count\", \"step\", \"delay\", \"rotation\"}");
        }
    }
    // A count out of range has been reported above; the layer still goes in once, so later layers
    // can find it as their parent.
    if (count < 1 || count > kMaxRepeat) count = 1;
    for (int i = 0; i < count; ++i) {
        ClipLayer copy = layer;
        float k = static_cast<float>(i);
        if (i > 0) copy.name += "#" + std::to_string(i);
        // Worked out from the unshifted layer, so the steps don't pile up: step {10, 0} puts
        // copies 0, 1 and 2 at +0, +10 and +20.
        copy.rest.position = layer.rest.position + step * k;
        copy.rest.rotation += turn * k;
        // Keys hold whole positions and angles, not offsets, so they need the same shift as the
        // rest pose; without it the copies would meet at their first position key.
        for (ClipKey& key : copy.keys) {
            if (key.position) *key.position = *key.position + step * k;
            if (key.rotation) *key.rotation += turn * k;
        }
        // With a delay of 0.5, copy 2 runs one second behind copy 0.
        copy.timeOffset += delay * k;
        script.layers.push_back(std::move(copy));
    }
}

void ClipScriptReader::readKeys(FieldReader& r, const std::string& key, const std::string& file,
                                std::vector<ClipKey>& keys) {
    eachObjectIn(r, file, key, [&](FieldReader& k, size_t) {
        ClipKey ck;
        if (!k.has("t")) k.fail("t", "a key needs its time \"t\" in seconds");
        ck.time = k.number("t", 0.f);
        // The search in poseAt() depends on this order. Equal times are allowed and make a jump:
        // of two keys at 2, the first is the target until then and the second holds from 2 on.
        if (!keys.empty() && ck.time < keys.back().time) k.fail("t", "key times must not go backwards");
        if (k.has("ease")) {
            std::string name = k.text("ease");
            if (auto e = easeFromName(name))
                ck.ease = *e;
            else
                k.fail("ease", "unknown ease \"" + name + "\" (Linear, InOutSine, OutBack, ...)");
        }
        ck.hold = k.flag("hold", false);
        // A field left out stays empty, so its track skips this key instead of being pulled to a
        // default.
        if (k.has("position")) ck.position = k.vector2("position");
        if (k.has("rotation")) ck.rotation = k.number("rotation");
        if (k.has("scale")) ck.scale = readScale(k, "scale", {1.f, 1.f});
        if (k.has("color")) ck.color = k.color("color");
        if (k.has("alpha")) ck.alpha = k.number("alpha");
        keys.push_back(ck);
    });
}

} // namespace QuillHost
