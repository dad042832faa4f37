/*
 * Keeps one process-wide table from a kind's name to a factory, and fills it with the host's own
 * kinds. Creating a component looks its name up and runs the factory found, so a kind can be made
 * by name only after its registration has run.
 */
#include "host/ComponentRegistry.h"

#include "host/Animation.h"
#include "host/Animator.h"
#include "host/Button.h"
#include "host/Camera.h"
#include "host/Canvas.h"
#include "host/Dropdown.h"
#include "host/FadeGroup.h"
#include "host/Image.h"
#include "host/PointerListener.h"
#include "host/ScrollView.h"
#include "host/SoundSource.h"
#include "host/Text.h"
#include "host/Toggle.h"
#include "host/VideoPlayer.h"

namespace QuillHost {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

// Assigns through operator[] because emplace would keep the old factory when a name is registered
// again.
void ComponentRegistry::add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool ComponentRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

// An unknown name gives null, not an error, so the caller must check the result.
std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

// Names come out sorted, since the map is ordered by key.
std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, f] : factories_) out.push_back(name);
    return out;
}

void registerHostComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<Animation>("Animation");
    r.add<Animator>("Animator");
    r.add<Button>("Button");
    r.add<Camera>("Camera");
    r.add<Canvas>("Canvas");
    r.add<Dropdown>("Dropdown");
    r.add<FadeGroup>("FadeGroup");
    r.add<Image>("Image");
    r.add<PointerListener>("PointerListener");
    r.add<ScrollView>("ScrollView");
    r.add<SoundSource>("SoundSource");
    r.add<Text>("Text");
    r.add<Toggle>("Toggle");
    r.add<VideoPlayer>("VideoPlayer");
}

} // namespace QuillHost
