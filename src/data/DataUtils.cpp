/*
 * Keeps a registry from class names to factories, plus two caches used around battles: ready-made
 * parameter maps and animation controllers. Registration fills the registry through add(), and
 * lookups and object creation read from it. Clearing after a battle empties the caches but leaves
 * the registry alone.
 */
#include "data/DataUtils.h"

#include "core/Debuger.h"
#include "host/AssetLibrary.h"
#include "host/Host.h"
#include "host/Templates.h"

#include <stdexcept>

namespace QuillFrameWork {
namespace {
constexpr int kMapsMadeAhead = 20;
}

void DataUtils::add(ClassEntry entry) {
    // Copied first because the entry is moved into the map, and the error text still needs the
    // name.
    std::string name = entry.name;
    if (!_types.emplace(name, std::move(entry)).second)
        throw std::logic_error("DataUtils: the class name \"" + name + "\" is registered twice");
}

void DataUtils::registerPlaceholder(const std::string& name) { add({name, typeid(void), nullptr}); }

const DataUtils::ClassEntry* DataUtils::getTypeByName(const std::string& name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

std::vector<std::string> DataUtils::classNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _types) names.push_back(name);
    return names;
}

void DataUtils::logCannotCreate(const std::string& name, const std::string& why) {
    Debuger::LogError("DataUtils: cannot create \"" + name + "\": " + why);
}

ValueMap DataUtils::popDict() {
    // Maps are only taken from the stack here, so after the 20 prepared ones are used up, each
    // call builds a new one.
    if (_dictStack.empty()) return ValueMap();
    ValueMap map = std::move(_dictStack.back());
    _dictStack.pop_back();
    map.clear();
    return map;
}

void DataUtils::battlePrepare() { _dictStack.resize(kMapsMadeAhead); }

void DataUtils::battleClear() {
    _dictStack.clear();
    _animators.clear();
}

std::shared_ptr<const QuillHost::AnimatorController> DataUtils::getAnimator(const std::string& name) {
    if (auto it = _animators.find(name); it != _animators.end()) return it->second;
    QuillHost::Host* host = QuillHost::Host::current();
    // Nothing is cached without a host, so a later call with one can still load the controller.
    if (!host) return nullptr;
    // A controller is shared, so it outlives the host that loaded it.
    return _animators[name] = host->assets().controller("Card/card_animator/" + name);
}

const QuillHost::Template* DataUtils::getTableBackObject(const std::string& name) {
    QuillHost::Host* host = QuillHost::Host::current();
    return host ? host->templates().load("Prefabs/SceneBack/" + name) : nullptr;
}

} // namespace QuillFrameWork
