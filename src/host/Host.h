#pragma once
// The engine layer in one place.
//
// A Host owns everything the game talks to instead of a game engine:
//   - scenes (activeScene(), persistentScene(), loadScene(name)) of
//     SceneObjects with Components (SceneObject.h, Component.h);
//   - the clock (time(): frame time, real time, time scale, fixed step 0.02);
//   - routines (routines(), Routine.h) and tweens (tweens(), Tween.h);
//   - input (input(): keys, mouse, game pad, named buttons and axes) and the
//     pointer dispatcher (pointer(): enter/exit/down/up/click/drag/drop/scroll);
//   - object templates from JSON under the resource root (templates(),
//     instantiate(path, parent)); animator controllers, clips and video
//     lengths (assets()).
//
// One step(dt) is one frame, in this order:
//   1. the backend moves its events into the input state; input applies them
//   2. the clock advances by dt (real seconds); game time is dt * timeScale
//   3. pointer events are dispatched
//   4. fixed steps that fell due: routines waiting for a fixed step
//   5. components: start() on first frame, then update(deltaTime)
//   6. routines waiting for a frame, for seconds, or for a condition
//   7. tweens advance
//   8. objects and components destroyed this frame go; a requested scene load
//      happens
//   9. the backend draws and presents
// Everything runs on the calling thread. The headless backend steps as fast
// as the caller calls, so the same calls give the same frames every run.
//
// Host::current() is the host game code reaches when nothing is passed in;
// it is the most recently created host that is still alive.
#include "host/AssetLibrary.h"
#include "host/AudioRequest.h"
#include "host/Input.h"
#include "host/PointerDispatcher.h"
#include "host/RoutineRunner.h"
#include "host/Time.h"
#include "host/TweenManager.h"
#include "host/Vector.h"
#include "host/WeakRef.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

class Backend;
class Scene;
class SceneObject;
class Component;
class Templates;

class Host {
public:
    // backend may be null (pure logic, no drawing, audio just recorded).
    explicit Host(Backend* backend = nullptr);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host* current();
    static Host& require();

    // One frame of dt real seconds.
    void step(float dt);
    // Off: steps run the game but draw nothing (quick tests that only look
    // at some frames).
    void setDrawing(bool on) { drawing_ = on; }
    bool inStep() const { return inStep_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    TweenManager& tweens() { return tweens_; }
    RoutineRunner& routines() { return routines_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    PointerDispatcher& pointer() { return pointer_; }
    Templates& templates() { return *templates_; }
    // Animator controllers, animation clips and video lengths by path.
    AssetLibrary& assets() { return assets_; }
    Backend* backend() const { return backend_; }

    // --- scenes ----------------------------------------------------------------
    Scene& activeScene() const { return *active_; }
    // Where objects kept across scene loads live.
    Scene& persistentScene() const { return *persistent_; }
    // A builder fills a newly loaded scene of that name.
    void registerScene(std::string name, std::function<void(Scene&)> builder);
    // Destroys the active scene's objects and starts a new scene of that
    // name, filled by its builder, else by the template "Scenes/" + name if
    // there is one. During a step the load happens at the end of the step.
    void loadScene(std::string name);

    // --- objects ---------------------------------------------------------------
    // A new object under parent, else at the top of the active scene.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // A new object from the template at a resource path; null (and a log
    // line) when the template is missing or bad.
    SceneObject* instantiate(std::string_view templatePath, SceneObject* parent = nullptr);
    // A copy of a live object and its children (components that can be copied).
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // "a/b/c" from the top objects of every scene (active scene first).
    SceneObject* find(std::string_view path) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Top objects in drawing order, bottom first. Kept, and sorted again
    // only after the top objects or their canvases changed.
    std::vector<SceneObject*> rootsInDrawOrder() const;

    // --- screen and sound ------------------------------------------------------
    Vector2 screenSize() const;
    // Also tells AppServices.
    void setScreenSize(Vector2 size);
    // Sends to the backend and keeps the last requests for inspection.
    void audio(const AudioRequest& request);
    const std::vector<AudioRequest>& audioLog() const { return audioLog_; }
    void clearAudioLog() { audioLog_.clear(); }
    int newAudioSourceId() { return ++lastAudioSourceId_; }

    // Focus and quitting live in AppServices (one place for the game to
    // listen); the host adds that losing focus releases every held input.
    bool hasFocus() const;
    void setFocus(bool focused);
    bool quitRequested() const;
    void requestQuit();

    // --- used by the scene graph ---------------------------------------------
    void registerComponent(Component* component);
    void queueDestroy(SceneObject* object);
    void queueDestroy(Component* component);
    // Every camera made (Camera::main chooses among them); gone ones read null.
    void addCamera(Component* camera);
    const std::vector<WeakRef<Component>>& cameras() const { return cameras_; }
    // Ends tweens and routines of an object that is going away.
    void forgetObject(SceneObject* object);
    // Destroys at once, without waiting for the end of the frame.
    void destroyImmediate(SceneObject* object);

    // --- change tracking ----------------------------------------------------------
    // Lets the pointer skip work when nothing it could see has changed.
    // A transform or a rectangle moved:
    void sceneChanged() { ++sceneVersion_; }
    // What can be hit changed: objects added, removed, reordered or
    // (de)activated, components added, removed or switched, raycast flags:
    void structureChanged() {
        ++sceneVersion_;
        ++structureVersion_;
    }
    // The top objects or their canvases' sorting orders changed (which
    // changes what is hit first only when they hold what can be hit: the
    // caller tells that by structureChanged()).
    void drawOrderChanged() { drawOrderDirty_ = true; }
    unsigned long long sceneVersion() const { return sceneVersion_; }
    unsigned long long structureVersion() const { return structureVersion_; }

private:
    friend class Component;
    void updateComponents(float dt);
    void destroyNow(SceneObject* object);
    void flushDestroyed();
    // Frees at most `most` objects of those destroyed to be freed gradually.
    void freeSomeDestroyed(int most);
    void performSceneLoad(const std::string& name);
    void layoutCanvases();

    Backend* backend_;
    Time time_;
    TweenManager tweens_;
    RoutineRunner routines_;
    Input input_;
    PointerDispatcher pointer_;
    std::unique_ptr<Templates> templates_;
    AssetLibrary assets_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::map<std::string, std::function<void(Scene&)>, std::less<>> sceneBuilders_;
    std::string pendingScene_;
    bool sceneLoadPending_ = false;

    // The components with frame calls, in the order they came. `live`
    // mirrors each one's enabled-and-active state, so that a frame skips the
    // many parked ones (pooled views under an inactive holder) by reading
    // one flag instead of the component and its object.
    struct FrameEntry {
        WeakRef<Component> component;
        bool live = false;
    };
    void setFrameEntryLive(Component* component, bool live);
    std::vector<FrameEntry> components_;
    bool componentsDied_ = false; // compact components_ after the frame loop
    std::vector<WeakRef<SceneObject>> destroyQueue_;
    std::vector<WeakRef<Component>> componentDestroyQueue_;
    // Destroyed, told and expired, not yet freed (setFreedGradually).
    std::vector<std::unique_ptr<SceneObject>> toFree_;
    std::vector<WeakRef<Component>> cameras_;
    std::vector<AudioRequest> audioLog_;
    Vector2 screenSize_{1920.f, 1080.f};
    int lastAudioSourceId_ = 0;
    bool inStep_ = false;
    bool drawing_ = true;
    Host* previous_ = nullptr;
    unsigned long long sceneVersion_ = 1;
    unsigned long long structureVersion_ = 1;
    mutable std::vector<SceneObject*> drawOrder_;
    mutable bool drawOrderDirty_ = true;
};

} // namespace QuillHost
