#pragma once
// Base of everything that hangs on a scene object. The host calls, in order:
// awake() once the object (and, for templates, its whole tree) is built;
// onEnable()/onDisable() as the component becomes active and enabled or
// stops being so; start() before its first update; update(dt) every frame
// while active and enabled; onDestroy() when the object or the component is
// destroyed (at the end of the frame).
#include "host/PointerEventData.h"
#include "host/WeakRef.h"

#include <memory>
#include <string>

namespace QuillHost {

class Host;
class SceneObject;
class FieldReader;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& owner() const { return *owner_; }
    SceneObject* gameObject() const { return owner_; }
    Host& host() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyPending_; }
    // Removes the component at the end of the frame.
    void destroy();

    WeakRef<Component> weak() { return {this, life_}; }
    template <typename T>
    WeakRef<T> weakAs(T* self) { return {self, life_}; }

    // Pointer events: a component that handles a kind says so, and the
    // dispatcher sends that kind to the nearest object up from the hit that
    // has a handler for it.
    virtual bool handlesPointer(PointerEventKind) const { return false; }
    virtual void onPointerEvent(PointerEventKind, PointerEventData&) {}

    // Fields from a template; unknown or wrong fields are reported through
    // the reader, which names the file and the place. Templates also run it
    // once on a spare component when they load, to catch bad fields early:
    // read fields only, without touching owner() or host() (both may be
    // missing then); do the work in awake().
    virtual void readFields(FieldReader& fields);
    // A copy for instantiating a live object; none if the kind can't be copied.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

    // Kinds the hit test and fades look for on every frame; cheaper than a
    // dynamic_cast on each component of each object.
    // kNoFrameCalls: the kind never uses start() or update() (pictures,
    // texts, fade groups, canvases: thousands on a busy screen), so the host
    // leaves it out of its frame loop; such a kind seals both as final.
    // A kind with a trait of its own names it as kKindTrait, and itself as
    // TraitKind: getComponent<T> of such a kind looks at the trait before
    // any cast (a dynamic_cast that misses compares type names).
    enum Trait : unsigned { kGraphic = 1u, kFadeGroup = 2u, kNoFrameCalls = 4u, kCanvas = 8u, kPostProcessVolume = 16u };
    bool hasTrait(Trait t) const { return (traits_ & t) != 0; }
    // Fade groups and graphics that take raycasts decide what the pointer
    // can hit.
    bool shapesHits() const;

protected:
    explicit Component(unsigned traits) : traits_(traits) {}
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update(float dt) { (void)dt; }
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class Host;
    void refreshEnabledState();
    void setLiveEnabled(bool live);

    SceneObject* owner_ = nullptr;
    LifeToken life_ = makeLifeToken();
    unsigned traits_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveEnabled_ = false; // last state reported through onEnable/onDisable
    size_t frameSlot_ = static_cast<size_t>(-1); // where the host's frame loop keeps it
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

} // namespace QuillHost
