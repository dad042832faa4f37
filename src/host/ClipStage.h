#pragma once
// The pictures of one clip on the screen: one object per layer below a
// root fitted into the target's rectangle (letterboxed, centred), posed at
// the clip time asked for. The drawing is the scene graph's, so it shows on
// whichever renderer draws the scene.
#include "host/ClipScript.h"
#include "host/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace QuillHost {

class SceneObject;

class ClipStage {
public:
    ClipStage(SceneObject& target, std::shared_ptr<const ClipScript> script, const std::string& name);
    ~ClipStage();
    ClipStage(const ClipStage&) = delete;
    ClipStage& operator=(const ClipStage&) = delete;

    // Poses every layer at clip time t.
    void show(float t);
    void setVisible(bool visible);
    bool visible() const;
    const ClipScript& script() const { return *script_; }
    // The root object (none once the target went).
    SceneObject* root() const { return root_.get(); }
    // The object of a layer by name (tests).
    SceneObject* layerObject(const std::string& name) const;

private:
    void build(SceneObject& target, const std::string& name);
    void fitToTarget();

    std::shared_ptr<const ClipScript> script_;
    WeakRef<SceneObject> root_;
    std::vector<WeakRef<SceneObject>> layers_;
};

} // namespace QuillHost
