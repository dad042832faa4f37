#include "data/DataUtils.h"

#include "frame/Debuger.h"

#include <stdexcept>

namespace QuillFrameWork {
namespace {
constexpr int kMapsMadeAhead = 20;
}

void DataUtils::add(ClassEntry entry) {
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
    if (_dictStack.empty()) return ValueMap();
    ValueMap map = std::move(_dictStack.back());
    _dictStack.pop_back();
    map.clear();
    return map;
}

void DataUtils::battlePrepare() { _dictStack.resize(kMapsMadeAhead); }

void DataUtils::battleClear() { _dictStack.clear(); }

} // namespace QuillFrameWork
