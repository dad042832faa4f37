#include "host/AssetLibrary.h"

#include "host/ClipScriptReader.h"
#include "host/FieldReader.h"
#include "host/JsonReader.h"
#include "host/Resources.h"
#include "core/Debuger.h"

#include <algorithm>

namespace QuillHost {

using QuillFrameWork::Debuger;
using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;

namespace {

std::string lastSegment(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string indexed(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

std::string firstError(const FieldReader& r) { return r.ok() ? std::string() : r.errors().front(); }

bool parseOp(const std::string& text, AnimatorCondition::Op& op) {
    using Op = AnimatorCondition::Op;
    static const std::pair<const char*, Op> ops[] = {{"trigger", Op::Trigger}, {"true", Op::IsTrue},
                                                     {"false", Op::IsFalse},   {"equals", Op::Equals},
                                                     {"notEquals", Op::NotEquals}, {"greater", Op::Greater},
                                                     {"less", Op::Less}};
    for (auto& [name, o] : ops)
        if (text == name) {
            op = o;
            return true;
        }
    return false;
}

bool opFits(AnimatorCondition::Op op, AnimatorParameterType type) {
    using Op = AnimatorCondition::Op;
    switch (type) {
    case AnimatorParameterType::Trigger: return op == Op::Trigger;
    case AnimatorParameterType::Bool: return op == Op::IsTrue || op == Op::IsFalse;
    case AnimatorParameterType::Int: return op == Op::Equals || op == Op::NotEquals || op == Op::Greater || op == Op::Less;
    case AnimatorParameterType::Float: return op == Op::Greater || op == Op::Less;
    }
    return false;
}

std::shared_ptr<AnimatorController> readController(const std::string& file, const std::string& name,
                                                   const ValueMap& top, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    FieldReader r(top, file, "");
    eachObjectIn(r, file, "parameters", [&](FieldReader& p, size_t) {
        AnimatorParameter param;
        param.name = p.text("name");
        if (param.name.empty()) p.fail("name", "a parameter needs a name");
        std::string type = p.text("type", "bool");
        if (type == "bool") {
            param.type = AnimatorParameterType::Bool;
            param.defaultValue = p.flag("default", false) ? 1.f : 0.f;
        } else if (type == "int") {
            param.type = AnimatorParameterType::Int;
            param.defaultValue = static_cast<float>(p.integer("default", 0));
        } else if (type == "float") {
            param.type = AnimatorParameterType::Float;
            param.defaultValue = p.number("default", 0.f);
        } else if (type == "trigger") {
            param.type = AnimatorParameterType::Trigger;
        } else {
            p.fail("type", "unknown type \"" + type + "\" (bool, int, float, trigger)");
        }
        if (c->parameter(param.name)) p.fail("name", "parameter \"" + param.name + "\" is declared twice");
        c->parameters.push_back(param);
    });
    eachObjectIn(r, file, "states", [&](FieldReader& s, size_t) {
        AnimatorState st;
        st.name = s.text("name");
        if (st.name.empty()) s.fail("name", "a state needs a name");
        if (c->state(st.name)) s.fail("name", "state \"" + st.name + "\" is declared twice");
        st.length = s.number("length", 0.f);
        if (st.length < 0.f) s.fail("length", "a length cannot be negative");
        st.loop = s.flag("loop", false);
        st.clip = s.text("clip");
        st.sprite = s.text("sprite");
        c->states.push_back(st);
    });
    c->defaultState = r.text("defaultState", c->states.empty() ? "" : c->states.front().name);
    if (!c->defaultState.empty() && !c->state(c->defaultState))
        r.fail("defaultState", "no state named \"" + c->defaultState + "\"");
    eachObjectIn(r, file, "transitions", [&](FieldReader& t, size_t) {
        AnimatorTransition tr;
        tr.from = t.text("from", "*");
        tr.to = t.text("to");
        tr.atEnd = t.flag("atEnd", false);
        if (tr.from != "*" && !c->state(tr.from)) t.fail("from", "no state named \"" + tr.from + "\"");
        if (!c->state(tr.to)) t.fail("to", "no state named \"" + tr.to + "\"");
        eachObjectIn(t, file, "when", [&](FieldReader& w, size_t) {
            AnimatorCondition cond;
            cond.parameter = w.text("parameter");
            const AnimatorParameter* p = c->parameter(cond.parameter);
            if (!p) w.fail("parameter", "no parameter named \"" + cond.parameter + "\"");
            std::string is = w.text("is", "trigger");
            if (!parseOp(is, cond.op))
                w.fail("is", "unknown test \"" + is + "\" (trigger, true, false, equals, notEquals, greater, less)");
            else if (p && !opFits(cond.op, p->type))
                w.fail("is", "test \"" + is + "\" does not fit parameter \"" + cond.parameter + "\"");
            cond.value = w.number("value", 0.f);
            tr.conditions.push_back(cond);
        });
        if (tr.conditions.empty() && !tr.atEnd) t.fail("when", "a transition needs conditions or \"atEnd\": true");
        c->transitions.push_back(tr);
    });
    r.failUnused();
    error = firstError(r);
    return error.empty() ? c : nullptr;
}

std::shared_ptr<AnimationClip> readClip(const std::string& file, const std::string& name, const ValueMap& top,
                                        std::string& error) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    FieldReader r(top, file, "");
    clip->loop = r.flag("loop", false);
    float lastKey = 0.f;
    eachObjectIn(r, file, "tracks", [&](FieldReader& t, size_t) {
        AnimationTrack track;
        track.path = t.text("path");
        track.setProperty(t.text("property"));
        if (!AnimationTrack::isKnownProperty(track.property))
            t.fail("property", "unknown property \"" + track.property + "\"");
        const Value* keys = t.raw("keys");
        const ValueList* list = keys ? keys->asList() : nullptr;
        if (!list || list->empty()) {
            t.fail("keys", "expected a list of [time, value] pairs");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                const ValueList* pair = (*list)[i].asList();
                if (!pair || pair->size() != 2 || !(*pair)[0].isNumber() || !(*pair)[1].isNumber()) {
                    t.fail(indexed("keys", i), "expected [time, value]");
                    break;
                }
                AnimationKey k{(*pair)[0].toFloat(), (*pair)[1].toFloat()};
                if (!track.keys.empty() && k.time < track.keys.back().time) {
                    t.fail(indexed("keys", i), "key times must not go backwards");
                    break;
                }
                track.keys.push_back(k);
                lastKey = std::max(lastKey, k.time);
            }
        }
        clip->tracks.push_back(std::move(track));
    });
    clip->length = r.number("length", lastKey);
    if (clip->length < 0.f) r.fail("length", "a length cannot be negative");
    r.failUnused();
    error = firstError(r);
    return error.empty() ? clip : nullptr;
}

std::shared_ptr<VideoClip> readVideo(const std::string& file, const std::string& path, const ValueMap& top,
                                     const ClipScriptReader::IncludeLoader& include, std::string& error) {
    auto v = std::make_shared<VideoClip>();
    v->name = path;
    FieldReader r(top, file, "");
    if (!r.has("length")) r.fail("length", "a video needs its length in seconds");
    v->length = r.number("length", 0.f);
    if (v->length < 0.f) r.fail("length", "a length cannot be negative");
    bool loop = r.flag("loop", false);
    // A clip with pictures; a bare length is a clip the backend cannot draw.
    if (r.has("layers") || r.has("include")) {
        auto script = std::make_shared<ClipScript>();
        script->length = v->length;
        script->loop = loop;
        ClipScriptReader::read(r, file, include, *script);
        v->script = std::move(script);
    }
    r.failUnused();
    error = firstError(r);
    return error.empty() ? v : nullptr;
}

// Loads, parses and caches; missing and bad files are cached as none so
// they are reported once.
template <typename T, typename Read>
std::shared_ptr<const T> loadCached(std::map<std::string, std::shared_ptr<const T>, std::less<>>& cache,
                                    std::string_view path, const char* what, std::string& lastError, Read read) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string key(path);
    std::string file = key + ".json";
    std::shared_ptr<const T> result;
    auto text = Resources::instance().loadText(path, {".json"});
    if (!text) {
        lastError = std::string(what) + " not found: " + key;
        Debuger::Log(lastError); // callers say what it means for them
    } else {
        Value v;
        std::string error;
        if (!parseJson(*text, file, v, error)) {
        } else if (!v.asMap()) {
            error = file + ": the top must be a JSON object";
        } else {
            result = read(file, key, *v.asMap(), error);
        }
        if (!result) {
            lastError = error;
            Debuger::LogError(error);
        } else {
            lastError.clear();
        }
    }
    cache.emplace(key, result);
    return result;
}

} // namespace

std::shared_ptr<const AnimatorController> AssetLibrary::controller(std::string_view path) {
    return loadCached(controllers_, path, "animator controller", lastError_,
                      [](const std::string& file, const std::string& key, const ValueMap& top, std::string& error) {
                          return readController(file, lastSegment(key), top, error);
                      });
}

std::shared_ptr<const AnimationClip> AssetLibrary::clip(std::string_view path) {
    return loadCached(clips_, path, "animation clip", lastError_,
                      [](const std::string& file, const std::string& key, const ValueMap& top, std::string& error) {
                          return readClip(file, lastSegment(key), top, error);
                      });
}

std::shared_ptr<const VideoClip> AssetLibrary::video(std::string_view path) {
    // An included clip is loaded (and cached) on the way; a clip that
    // includes itself, at any depth, is refused.
    std::string key(path);
    if (videosLoading_.count(key)) return nullptr;
    videosLoading_.insert(key);
    auto include = [this](const std::string& other) -> std::shared_ptr<const ClipScript> {
        auto clip = video(other);
        return clip ? clip->script : nullptr;
    };
    auto result = loadCached(videos_, path, "video", lastError_,
                             [&](const std::string& file, const std::string& name, const ValueMap& top,
                                 std::string& error) { return readVideo(file, name, top, include, error); });
    videosLoading_.erase(key);
    return result;
}

std::shared_ptr<const AnimatorController> AssetLibrary::controllerFromText(const std::string& path,
                                                                           std::string_view json, std::string* error) {
    Value v;
    std::string e;
    std::shared_ptr<const AnimatorController> c;
    if (parseJson(json, path, v, e)) {
        if (v.asMap())
            c = readController(path, lastSegment(path), *v.asMap(), e);
        else
            e = path + ": the top must be a JSON object";
    }
    if (error) *error = e;
    return c;
}

std::shared_ptr<const VideoClip> AssetLibrary::videoFromText(const std::string& path, std::string_view json,
                                                            std::string* error) {
    Value v;
    std::string e;
    std::shared_ptr<const VideoClip> c;
    auto include = [this](const std::string& other) -> std::shared_ptr<const ClipScript> {
        auto clip = video(other);
        return clip ? clip->script : nullptr;
    };
    if (parseJson(json, path, v, e)) {
        if (v.asMap())
            c = readVideo(path, path, *v.asMap(), include, e);
        else
            e = path + ": the top must be a JSON object";
    }
    if (error) *error = e;
    return c;
}

std::shared_ptr<const AnimationClip> AssetLibrary::clipFromText(const std::string& path, std::string_view json,
                                                                std::string* error) {
    Value v;
    std::string e;
    std::shared_ptr<const AnimationClip> c;
    if (parseJson(json, path, v, e)) {
        if (v.asMap())
            c = readClip(path, lastSegment(path), *v.asMap(), e);
        else
            e = path + ": the top must be a JSON object";
    }
    if (error) *error = e;
    return c;
}

void AssetLibrary::clearCache() {
    controllers_.clear();
    clips_.clear();
    videos_.clear();
}

} // namespace QuillHost
