/*
 * Fills a volume's effect settings from template fields, copies volumes, and picks the one volume
 * whose settings count. Reading goes effect by effect: each nested object gets its own reader, and
 * its errors flow back to the outer reader under the effect's key. The search walks the host's top
 * objects in drawing order and goes depth first below each, stopping at the first match, so a
 * later volume is not blended in.
 */
#include "host/PostProcessVolume.h"

#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"

namespace QuillHost {

namespace {

// Reads one effect's object with its own reader, so an unknown or wrong
// field names the effect; its errors are handed to the outer reader.
template <typename F>
void readEffect(FieldReader& fields, const char* key, F read) {
    const QuillFrameWork::Value* v = fields.raw(key);
    // An effect that the template leaves out is no error; its settings stay as they are.
    if (!v) return;
    const QuillFrameWork::ValueMap* map = v->asMap();
    // A value of another type, such as a plain number, is reported under the effect's key and
    // changes nothing.
    if (!map) {
        fields.fail(key, "expected an object of effect settings");
        return;
    }
    FieldReader nested(*map, "", "", fields.object());
    read(nested);
    // Must come after read: a field counts as used only once it has been asked for.
    nested.failUnused();
    for (const std::string& e : nested.errors()) {
        // The nested reader writes ": field: message".
        std::string_view text = e;
        // Drops the empty name's separator, so ": intensity: message" becomes "intensity: message"
        // and the outer reader can put the effect's key in front. The view points into the nested
        // reader's error, which outlives the call.
        if (text.starts_with(": ")) text.remove_prefix(2);
        fields.fail(key, text);
    }
}

const PostProcessVolume* findIn(const SceneObject& o) {
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
    // skipped.
    if (!o.activeInHierarchy()) return nullptr;
    // An object's own volume wins over those of its children. A disabled one does not end the
    // search: the children are still tried.
    if (auto* v = o.getComponent<PostProcessVolume>(); v && v->enabled()) return v;
    for (SceneObject* c : o.children())
        if (auto* v = findIn(*c)) return v;
    return nullptr;
}

} // namespace

const PostProcessVolume* PostProcessVolume::find(const Host& host) {
    for (SceneObject* root : host.rootsInDrawOrder())
        if (auto* v = findIn(*root)) return v;
    return nullptr;
}

// The present value of every setting is passed as the fallback, so a template needs to name only
// what differs. With {"vignette": {"intensity": 0.4}} the intensity is replaced, while the colour
// and the other vignette settings are handed back as they were. A new setting needs a line here,
// or its name in a template is reported as unused.
void PostProcessVolume::readFields(FieldReader& fields) {
    Component::readFields(fields);
    weight = fields.number("weight", weight);
    // The effect readers below capture this reference; that is fine because readEffect calls them
    // before it returns.
    PostProcessProfile& p = profile;
    readEffect(fields, "lensDistortion", [&](FieldReader& f) {
        auto& s = p.lensDistortion;
        s.active = f.flag("active", s.active);
        s.intensity = f.number("intensity", s.intensity);
        s.intensityX = f.number("intensityX", s.intensityX);
        s.intensityY = f.number("intensityY", s.intensityY);
        s.centerX = f.number("centerX", s.centerX);
        s.centerY = f.number("centerY", s.centerY);
        s.scale = f.number("scale", s.scale);
    });
    readEffect(fields, "vignette", [&](FieldReader& f) {
        auto& s = p.vignette;
        s.active = f.flag("active", s.active);
        s.color = f.color("color", s.color);
        s.center = f.vector2("center", s.center);
        s.intensity = f.number("intensity", s.intensity);
        s.smoothness = f.number("smoothness", s.smoothness);
        s.roundness = f.number("roundness", s.roundness);
    });
    readEffect(fields, "colorGrading", [&](FieldReader& f) {
        auto& s = p.colorGrading;
        s.active = f.flag("active", s.active);
        s.temperature = f.number("temperature", s.temperature);
        s.tint = f.number("tint", s.tint);
        s.postExposure = f.number("postExposure", s.postExposure);
        s.saturation = f.number("saturation", s.saturation);
        s.contrast = f.number("contrast", s.contrast);
        s.colorFilterOn = f.flag("colorFilterOn", s.colorFilterOn);
        s.colorFilter = f.color("colorFilter", s.colorFilter);
        s.mixerRed = f.vector3("mixerRed", s.mixerRed);
        s.mixerGreen = f.vector3("mixerGreen", s.mixerGreen);
        s.mixerBlue = f.vector3("mixerBlue", s.mixerBlue);
    });
    readEffect(fields, "bloom", [&](FieldReader& f) {
        auto& s = p.bloom;
        s.active = f.flag("active", s.active);
        s.intensity = f.number("intensity", s.intensity);
        s.threshold = f.number("threshold", s.threshold);
        s.softKnee = f.number("softKnee", s.softKnee);
        s.color = f.color("color", s.color);
    });
    readEffect(fields, "chromaticAberration", [&](FieldReader& f) {
        auto& s = p.chromaticAberration;
        s.active = f.flag("active", s.active);
        s.intensity = f.number("intensity", s.intensity);
    });
    readEffect(fields, "filmGrain", [&](FieldReader& f) {
        auto& s = p.filmGrain;
        s.active = f.flag("active", s.active);
        s.intensity = f.number("intensity", s.intensity);
        s.pixelSize = f.number("pixelSize", s.pixelSize);
        s.random = f.number("random", s.random);
    });
    readEffect(fields, "transition", [&](FieldReader& f) {
        auto& s = p.transition;
        s.active = f.flag("active", s.active);
        s.progress = f.number("progress", s.progress);
        s.duration = f.number("duration", s.duration);
        s.gradientTexture = f.text("gradientTexture", s.gradientTexture);
    });
    readEffect(fields, "refraction", [&](FieldReader& f) {
        auto& s = p.refraction;
        s.active = f.flag("active", s.active);
        s.amount = f.number("amount", s.amount);
        s.texture = f.text("texture", s.texture);
    });
    readEffect(fields, "overlay", [&](FieldReader& f) {
        auto& s = p.overlay;
        s.active = f.flag("active", s.active);
        s.intensity = f.number("intensity", s.intensity);
        s.texture = f.text("texture", s.texture);
    });
}

std::unique_ptr<Component> PostProcessVolume::clone() const {
    auto c = std::make_unique<PostProcessVolume>();
    // The profile holds only plain values and strings, so this copies all effects deeply and the
    // clone can be changed on its own. A setting added to a profile struct comes along by itself;
    // one added to the volume needs its own line.
    c->profile = profile;
    c->weight = weight;
    return c;
}

} // namespace QuillHost
