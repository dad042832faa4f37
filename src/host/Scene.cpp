/*
 * Gives a scene its name and a hidden root object, to which listing, counting and path lookup are
 * passed on.
 */
#include "host/Scene.h"

#include "host/SceneObject.h"

namespace QuillHost {

Scene::Scene(Host& host, std::string name)
    : name_(std::move(name)), root_(new SceneObject(host, "<scene " + name_ + ">")) {
    root_->ownerScene_ = this;
}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::roots() const { return root_->children(); }

int Scene::rootCount() const { return root_->childCount(); }

SceneObject* Scene::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // The root's own find would answer an empty path with the hidden root itself.
    if (path.empty()) return nullptr;
    return root_->find(path);
}

} // namespace QuillHost
