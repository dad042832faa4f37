#pragma once
// A node of the scene: a name, a parent and ordered children, an active flag,
// a transform, an optional interface rectangle and components by type.
//
// Objects are made by the host (Host::createObject or a template) and owned by
// their parent; a scene's top objects are owned by the scene. destroy() takes
// effect at the end of the frame: until then the object still answers, but
// isDestroyed() is true. Hold a WeakRef (weak()) to find out it is gone.
#include "host/Component.h"
#include "host/Matrix4.h"
#include "host/Quaternion.h"
#include "host/RectTransform.h"
#include "host/Vector.h"
#include "host/WeakRef.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace QuillHost {

class Host;
class Scene;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Host& host() const { return host_; }
    Scene* scene() const;
    WeakRef<SceneObject> weak() { return {this, life_}; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // --- hierarchy ---------------------------------------------------------
    // Null for a scene's top object.
    SceneObject* parent() const;
    // Moves the object under a new parent (null: top of its current scene),
    // as the last child. With worldPositionStays the world position, rotation
    // and scale are kept; otherwise the local values are.
    void setParent(SceneObject* parent, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    // A snapshot, safe to walk while children are added or removed.
    std::vector<SceneObject*> children() const;
    SceneObject* findChild(std::string_view name) const;
    // A path of child names separated by '/': "box/btn1". An empty path is
    // this object. Inactive children are found too.
    SceneObject* find(std::string_view path) const;
    // The path of names from the scene's top down to this object.
    std::string path() const;
    bool isChildOf(const SceneObject* ancestor) const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    // --- active flags --------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // --- lifetime ------------------------------------------------------------
    void destroy();
    bool isDestroyed() const { return destroyPending_; }
    // Keeps the object (moved to the top of the persistent scene) when
    // another scene is loaded.
    void dontDestroyOnLoad();
    // Once destroyed, the object and its children are told so and read as
    // gone in the same frame as ever, but their memory is given back a few
    // objects a frame over the next frames (a closed window of a hundred
    // objects cost a frame its worth of frees). Only for objects whose
    // components do nothing when freed beyond letting go of memory.
    void setFreedGradually(bool gradually) { freedGradually_ = gradually; }

    // --- transform -----------------------------------------------------------
    Vector3 localPosition() const;
    void setLocalPosition(Vector3 position);
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vector3 degrees);
    Quaternion localRotation() const {
        // Worked out when first read: an animated turn is often set every
        // frame and read far less.
        if (rotationStale_) {
            localRotation_ = Quaternion::euler(localEuler_);
            rotationStale_ = false;
        }
        return localRotation_;
    }
    void setLocalRotation(const Quaternion& rotation) { setLocalEulerAngles(rotation.eulerAngles()); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 scale);

    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    // The product of the scales up the chain (exact without rotations).
    Vector3 lossyScale() const;

    const Matrix4& localToWorld() const;
    const Matrix4& worldToLocal() const;
    Vector3 transformPoint(Vector3 local) const { return localToWorld().transformPoint(local); }
    Vector3 inverseTransformPoint(Vector3 world) const { return worldToLocal().transformPoint(world); }

    // --- interface rectangle -------------------------------------------------
    RectTransform* rectTransform() const { return rect_.get(); }
    // Gives the object a rectangle (keeping its local position) if it has none.
    RectTransform& addRectTransform();

    // --- components ----------------------------------------------------------
    template <typename T, typename... A>
    T* addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = made.get();
        attach(std::move(made));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component);

    // The component as a T, or none; a kind with a trait is told by it.
    template <typename T>
    static T* componentAs(Component* c) {
        if constexpr (requires { T::kKindTrait; }) {
            if (!c->hasTrait(T::kKindTrait)) return nullptr;
            if constexpr (std::is_same_v<T, typename T::TraitKind>) return static_cast<T*>(c);
        }
        return dynamic_cast<T*>(c);
    }
    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (auto& c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Host;
    friend class Scene;
    friend class RectTransform;
    friend class Component;
    friend class TemplateBuilder;
    SceneObject(Host& host, std::string name);

    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        for (auto& c : children_) c->collectInChildren<T>(out, includeInactive);
    }

    void attach(std::unique_ptr<Component> component);
    void adopt(std::unique_ptr<SceneObject> child, int index);
    std::unique_ptr<SceneObject> release();
    void refreshActiveInHierarchy();
    // Its own place, turn, scale or anchoring changed (so has its world).
    void markTransformDirty();
    // Only a parent moved: the local matrix stands, the world matrix not.
    void markWorldDirty();
    // Tells the host what the change in the tree affects (the draw order
    // when a top object moves).
    void treeChanged() const;
    // Has a graphic or a fade group (what the pointer's hit list is made of).
    bool holdsHitShapers() const;
    void markDestroyPending();
    void awakeTree();
    // Every weak reference to the subtree and its components reads null.
    void expireTree();
    bool isSceneRoot() const { return ownerScene_ != nullptr; }

    Host& host_;
    std::string name_;
    std::string tag_;
    SceneObject* parent_ = nullptr;
    Scene* ownerScene_ = nullptr; // set only on a scene's hidden root
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<RectTransform> rect_;
    LifeToken life_ = makeLifeToken();

    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_ = Vector3::one();
    mutable Quaternion localRotation_{};
    mutable bool rotationStale_ = false;
    // The local matrix is kept apart: a tilting parent makes every child's
    // world matrix be worked out again, but not its own turn and scale.
    mutable Matrix4 local_;
    mutable Matrix4 world_;
    mutable Matrix4 worldInverse_;
    mutable bool localDirty_ = true;
    mutable bool localIsIdentity_ = false;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool tearingDown_ = false; // inside Host::destroyNow
    bool building_ = false; // inside a template build: awake() waits for the whole tree
    bool freedGradually_ = false;
};

} // namespace QuillHost
