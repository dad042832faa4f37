/*
 * Keeps one table that ties a kind of effect to its class names and factories. Callers go in two
 * steps, from kind to class name and from class name to a new object. An unlisted kind gives an
 * empty object name, for which createObject returns null, but still a base configuration.
 */
#include "presentation/PostProssingPara.h"

#include "presentation/OverlayPostObject.h"
#include "presentation/RefractionPostObject.h"
#include "presentation/TransitionPostObject.h"

#include <functional>
#include <map>

namespace QuillFrameWork {

namespace {

struct Kind {
    const char* objectClass;
    const char* configClass;
    std::function<std::unique_ptr<BasePostObject>()> makeObject;
    std::function<std::unique_ptr<BasePostProcessConfig>()> makeConfig;
};

// The types live on only inside the two lambdas, which lets entries for different classes share
// one map.
template <class Object, class Config>
Kind kind(const char* object, const char* config) {
    return {object, config, [] { return std::make_unique<Object>(); }, [] { return std::make_unique<Config>(); }};
}

// Built on the first call, so it is ready even when used during static initialisation elsewhere. A
// new kind needs only a row here.
const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> table = {
        {"Transition", kind<TransitionPostObject, TransitionPostConfig>("TransitionPostObject", "TransitionPostConfig")},
        {"Refraction", kind<RefractionPostObject, RefractionPostConfig>("RefractionPostObject", "RefractionPostConfig")},
        {"Overlay", kind<OverlayPostObject, OverlayPostConfig>("OverlayPostObject", "OverlayPostConfig")},
    };
    return table;
}

} // namespace

std::string PostProssingPara::objectClassName(const std::string& k) {
    auto it = kinds().find(k);
    return it == kinds().end() ? std::string() : it->second.objectClass;
}

std::string PostProssingPara::configClassName(const std::string& k) {
    auto it = kinds().find(k);
    return it == kinds().end() ? std::string("BasePostProcessConfig") : it->second.configClass;
}

// The map is keyed by kind, so a class name has to be searched for through the entries.
std::unique_ptr<BasePostObject> PostProssingPara::createObject(const std::string& className) {
    for (const auto& [name, k] : kinds())
        if (className == k.objectClass) return k.makeObject();
    return nullptr;
}

std::unique_ptr<BasePostProcessConfig> PostProssingPara::createConfig(const std::string& className) {
    for (const auto& [name, k] : kinds())
        if (className == k.configClass) return k.makeConfig();
    return std::make_unique<BasePostProcessConfig>();
}

} // namespace QuillFrameWork
