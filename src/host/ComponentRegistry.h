#pragma once
// Component kinds by name, so templates can name them ("Image", "Text", ...).
// Filled by explicit calls: the host registers its own kinds; game folders
// register theirs from their registration functions.
#include "host/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& instance();

    template <typename T>
    void add(std::string name) {
        add(std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    // Registering a name again replaces its factory (a second host start
    // registers the same kinds again).
    void add(std::string name, Factory factory);
    bool has(std::string_view name) const;
    std::unique_ptr<Component> create(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    ComponentRegistry() = default;
    std::map<std::string, Factory, std::less<>> factories_;
};

// Registers Image, Text, Button, Toggle, Dropdown, FadeGroup, ScrollView,
// Animator, Animation, SoundSource, VideoPlayer, Camera, Canvas and
// PointerListener. Safe to call more than once.
void registerHostComponents();

} // namespace QuillHost
