#pragma once
// A loaded scene: a name and its top objects, in drawing order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

class Host;
class SceneObject;

class Scene {
public:
    Scene(Host& host, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::vector<SceneObject*> roots() const;
    int rootCount() const;
    // "a/b/c": a top object named a, then child paths.
    SceneObject* find(std::string_view path) const;

private:
    friend class Host;
    friend class SceneObject;
    SceneObject& root() const { return *root_; }

    std::string name_;
    std::unique_ptr<SceneObject> root_; // hidden holder of the top objects
};

} // namespace QuillHost
