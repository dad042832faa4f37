/*
 * Runs the frame and decides when objects are born, told of their end and freed. A step feeds
 * input and the clock first, lets the pointer, components, routines and tweens act next, and
 * handles queued destruction and a requested scene load last. Queues and the component list hold
 * weak references, because callbacks may destroy almost anything while a list is being walked.
 * Changes to the scene graph reach the pointer and the draw order through version counters and a
 * dirty flag.
 */
#include "host/Host.h"

#include "host/AppServices.h"
#include "host/Backend.h"
#include "host/Canvas.h"
#include "host/ComponentRegistry.h"
#include "host/Scene.h"
#include "host/SceneObject.h"
#include "host/Templates.h"
#include "core/Debuger.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace QuillHost {

using QuillFrameWork::Debuger;

namespace {
// Newest host; each host remembers the one it displaced in previous_, and its destructor puts that
// one back.
Host* g_current = nullptr;
// Objects freed a frame, of those destroyed to be freed gradually.
constexpr int kFreedPerFrame = 16;

std::string name(const WeakRef<SceneObject>& ref) { return ref ? ref->path() : std::string("(gone)"); }
} // namespace

Host::Host(Backend* backend)
    : backend_(backend),
      pointer_(*this),
      templates_(std::make_unique<Templates>(*this)),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(*this, "Main")) {
    registerHostComponents();
    // Without a backend the default size of 1920 by 1080 stays.
    if (backend_) setScreenSize(backend_->screenSize());
    previous_ = g_current;
    g_current = this;
}

Host::~Host() {
    // Objects first, while tweens and routines they may touch still exist.
    for (Scene* s : {active_.get(), persistent_.get()})
        for (SceneObject* o : s->roots()) destroyNow(o);
    // Whatever was still waiting to be freed gradually goes at once here, before the tweens and
    // routines are stopped.
    toFree_.clear();
    tweens_.killAll(false);
    routines_.stopEverything();
    active_.reset();
    persistent_.reset();
    if (g_current == this) g_current = previous_;
}

Host* Host::current() { return g_current; }

Host& Host::require() {
    if (!g_current) {
        Debuger::LogError("Host::require: no host is running");
        std::terminate();
    }
    return *g_current;
}

void Host::step(float dt) {
    inStep_ = true;
    if (backend_) {
        backend_->pollEvents(*this, input_);
        setScreenSize(backend_->screenSize());
    }
    // A negative dt reaches the input as 0, while the clock below gets the raw value.
    input_.beginFrame(dt > 0.f ? dt : 0.f);
    int fixedSteps = time_.advance(dt);
    routines_.beginFrame(time_.frameCount());
    // Canvases are fitted to the size just polled before the pointer is tested against them.
    layoutCanvases();
    pointer_.process(input_.pointerEvents(), input_.mousePosition());
    for (int i = 0; i < fixedSteps; ++i) routines_.runFixedStep();
    updateComponents(time_.deltaTime());
    routines_.runFrame(time_.deltaTime(), time_.unscaledDeltaTime());
    tweens_.update(time_.deltaTime(), time_.unscaledDeltaTime());
    // Runs before the flush, so gradually freed objects flushed below wait at least until the next
    // step.
    freeSomeDestroyed(kFreedPerFrame);
    flushDestroyed();
    if (sceneLoadPending_) {
        // Cleared before the load, so a loadScene() call made by the scene's builder sets it again
        // and is carried out in the next step.
        sceneLoadPending_ = false;
        performSceneLoad(pendingScene_);
        // The load itself may queue destruction, through an onDestroy or the builder; this keeps
        // it from lasting into the drawn frame.
        flushDestroyed();
    }
    inStep_ = false;
    if (backend_ && drawing_) {
        backend_->draw(*this);
        backend_->present();
    }
}

void Host::registerComponent(Component* component) {
    if (component->hasTrait(Component::kNoFrameCalls)) return;
    // The slot is the component's index in components_, which lets setFrameEntryLive() find the
    // entry without a search. Compaction in updateComponents() must keep it in step.
    component->frameSlot_ = components_.size();
    components_.push_back({component->weak(), component->liveEnabled_});
}

void Host::setFrameEntryLive(Component* component, bool live) {
    const size_t slot = component->frameSlot_;
    // The entry must still point back at this component. One without frame calls has no entry, and
    // its slot number could otherwise switch the entry of another component.
    if (slot < components_.size() && components_[slot].component.address() == component) components_[slot].live = live;
}

void Host::updateComponents(float dt) {
    // The count is fixed up front: components added during the loop get their first call next
    // frame. Entries are reached by index because such an addition may move the vector's storage.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!components_[i].live) continue;
        Component* c = components_[i].component.get();
        if (!c || c->destroyed_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        try {
            if (!c->started_) {
                // Set before the call, so a start() that throws is not tried again; the component
                // goes on to update() next frame.
                c->started_ = true;
                c->start();
                // start() may have destroyed or disabled its own component, so both are checked
                // again before update().
                if (!components_[i].component.get() || !c->isActiveAndEnabled()) continue;
            }
            c->update(dt);
        } catch (const std::exception& e) {
            Debuger::LogError(std::string("update of ") + typeid(*c).name() + " on " + c->owner().path() +
                              " failed: " + e.what());
        }
    }
    if (!componentsDied_) return;
    componentsDied_ = false;
    // Closes the gaps in place and keeps the order. With entries A, gone, C, the third moves from
    // slot 2 to slot 1, its frameSlot_ becomes 1, and the list shrinks to two.
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].component.get();
        if (!c) continue;
        c->frameSlot_ = kept;
        if (kept != i) components_[kept] = std::move(components_[i]);
        ++kept;
    }
    components_.resize(kept);
}

// An object freed before the flush reads null there, and one queued twice is destroyed once.
void Host::queueDestroy(SceneObject* object) { destroyQueue_.push_back(object->weak()); }

void Host::queueDestroy(Component* component) { componentDestroyQueue_.push_back(component->weak()); }

void Host::addCamera(Component* camera) {
    // Dropping dead references here keeps the list from growing as cameras come and go.
    std::erase_if(cameras_, [](const WeakRef<Component>& ref) { return ref.expired(); });
    cameras_.push_back(camera->weak());
}

void Host::forgetObject(SceneObject* object) {
    tweens_.forgetTarget(object);
    routines_.stopAll(object);
}

void Host::destroyNow(SceneObject* object) {
    if (!object || object->tearingDown_) return; // already going; the first call frees it
    auto self = object->weak();
    // Tell the subtree, parent first, then free it. onDestroy may destroy
    // other objects at once, so hold everything by weak reference.
    std::vector<WeakRef<SceneObject>> order{self};
    // The list grows while it is scanned, giving a breadth-first order: a root with children A and
    // B, where A has child A1, yields root, A, B, A1.
    for (size_t i = 0; i < order.size(); ++i)
        if (SceneObject* o = order[i].get())
            for (SceneObject* c : o->children()) order.push_back(c->weak());
    // The whole subtree is marked before the first callback, so an onDestroy that destroys part of
    // it again is turned away at the top of this function.
    for (auto& ref : order)
        if (SceneObject* o = ref.get()) {
            o->tearingDown_ = true;
            o->destroyPending_ = true;
        }
    for (auto& ref : order) {
        // Object and component count are looked up afresh each round, since a callback may free
        // the object or change its list.
        for (size_t k = 0;; ++k) {
            SceneObject* o = ref.get();
            if (!o || k >= o->components_.size()) break;
            Component* c = o->components_[k].get();
            if (c->destroyed_) continue;
            // Set before the callbacks, so nested destruction cannot tell the same component
            // twice.
            c->destroyed_ = true;
            c->destroyPending_ = true;
            componentsDied_ = true;
            try {
                if (c->liveEnabled_) {
                    c->setLiveEnabled(false);
                    c->onDisable();
                }
                c->onDestroy();
            } catch (const std::exception& e) {
                Debuger::LogError(std::string("onDestroy on ") + name(ref) + " failed: " + e.what());
            }
        }
        // Done after the callbacks, so tweens and routines begun on the object in onDestroy end
        // too.
        if (SceneObject* o = ref.get()) forgetObject(o);
    }
    SceneObject* o = self.get();
    if (!o || o->isSceneRoot()) {
        if (o) o->tearingDown_ = false; // a scene's holder stays
        return;
    }
    // Ownership leaves the parent here. Unless the object is freed gradually, it and its subtree
    // are freed when owned goes out of scope.
    auto owned = o->release();
    if (owned && owned->freedGradually_) {
        // Weak references into the tree must read null from now on, although its memory is kept
        // for a while.
        owned->expireTree();
        toFree_.push_back(std::move(owned));
    }
}

// Frees one object per count instead of a whole tree. A parent with 20 childless children, alone
// in the list and with a limit of 16, loses itself and 15 children in the first call and the other
// 5 in the next.
void Host::freeSomeDestroyed(int most) {
    for (; most > 0 && !toFree_.empty(); --most) {
        std::unique_ptr<SceneObject> o = std::move(toFree_.back());
        toFree_.pop_back();
        // The children wait their turn; this one goes alone.
        for (auto& child : o->children_) {
            // The parent is freed at the end of this round, so the link must not outlive it.
            child->parent_ = nullptr;
            toFree_.push_back(std::move(child));
        }
        o->children_.clear();
    }
}

void Host::destroyImmediate(SceneObject* object) {
    if (!object || object->isSceneRoot()) return;
    destroyNow(object);
}

void Host::flushDestroyed() {
    // onDestroy may destroy more, so go round until nothing is left.
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
        // The queue is moved out first: callbacks then add to an empty one, which the next round
        // takes, and the list being walked never changes.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || c->destroyed_) continue;
            SceneObject& owner = c->owner();
            c->destroyed_ = true;
            componentsDied_ = true;
            try {
                if (c->liveEnabled_) {
                    c->setLiveEnabled(false);
                    c->onDisable();
                }
                c->onDestroy();
            } catch (const std::exception& e) {
                Debuger::LogError(std::string("onDestroy on ") + owner.path() + " failed: " + e.what());
            }
            // Read now because the next line frees the component.
            const bool shapedHits = c->shapesHits();
            std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (shapedHits) structureChanged();
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) destroyNow(o);
    }
}

void Host::registerScene(std::string name, std::function<void(Scene&)> builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

void Host::loadScene(std::string name) {
    if (inStep_) {
        // A second request in the same step replaces the first.
        pendingScene_ = std::move(name);
        sceneLoadPending_ = true;
        return;
    }
    performSceneLoad(name);
    flushDestroyed();
}

void Host::performSceneLoad(const std::string& name) {
    for (SceneObject* o : active_->roots()) destroyNow(o);
    active_ = std::make_unique<Scene>(*this, name);
    // The kept root list still points at objects of the scene just dropped, so it must be rebuilt
    // before its next use.
    drawOrderChanged();
    structureChanged();
    if (auto it = sceneBuilders_.find(name); it != sceneBuilders_.end()) {
        it->second(*active_);
    } else if (templates_->exists("Scenes/" + name)) {
        templates_->instantiate("Scenes/" + name, nullptr);
    } else {
        Debuger::Log("loadScene: no builder or template for scene " + name + "; it starts empty");
    }
}

SceneObject* Host::createObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> made(new SceneObject(*this, std::move(name)));
    // adopt() takes the ownership, so callers get a plain pointer, good only while the object
    // lives.
    SceneObject* raw = made.get();
    SceneObject& under = parent ? *parent : active_->root();
    under.adopt(std::move(made), -1);
    raw->refreshActiveInHierarchy();
    return raw;
}

SceneObject* Host::instantiate(std::string_view templatePath, SceneObject* parent) {
    return templates_->instantiate(templatePath, parent);
}

namespace {
void copyInto(const SceneObject& from, SceneObject& to, Host& host) {
    to.setTag(from.tag());
    if (const RectTransform* r = from.rectTransform()) {
        RectTransform& t = to.addRectTransform();
        t.setAnchors(r->anchorMin(), r->anchorMax());
        t.setPivot(r->pivot());
        t.setSizeDelta(r->sizeDelta());
        t.setAnchoredPosition(r->anchoredPosition());
        // The anchored layout is what carries over to a parent of another
        // size; the resolved position belongs to the original's parent.
        Vector3 laidOut = to.localPosition();
        laidOut.z = from.localPosition().z;
        to.setLocalPosition(laidOut);
    } else {
        to.setLocalPosition(from.localPosition());
    }
    to.setLocalEulerAngles(from.localEulerAngles());
    to.setLocalScale(from.localScale());
    for (auto& c : from.components()) {
        if (c->isDestroyed()) continue;
        // A component whose clone() gives null is left out of the copy.
        if (auto copy = c->clone()) {
            copy->setEnabled(c->enabled());
            to.addComponent(std::move(copy));
        }
    }
    for (SceneObject* child : from.children()) {
        if (child->isDestroyed()) continue;
        SceneObject* made = host.createObject(child->name(), &to);
        copyInto(*child, *made, host);
        made->setActive(child->activeSelf());
    }
}
} // namespace

SceneObject* Host::instantiate(const SceneObject& original, SceneObject* parent) {
    SceneObject* made = createObject(original.name(), parent);
    // Marked as building while the copy is filled; awakeTree() follows once all components and
    // children are in place.
    made->building_ = true;
    copyInto(original, *made, *this);
    made->awakeTree();
    made->setActive(original.activeSelf());
    return made;
}

SceneObject* Host::find(std::string_view path) const {
    for (Scene* s : {active_.get(), persistent_.get()})
        if (SceneObject* o = s->find(path)) return o;
    return nullptr;
}

namespace {
// Depth first, parent before children. With firstOnly, every later call returns at once, so out
// never holds more than one object.
void collectTagged(SceneObject* o, std::string_view tag, std::vector<SceneObject*>& out, bool firstOnly) {
    if (firstOnly && !out.empty()) return;
    if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    for (SceneObject* c : o->children()) collectTagged(c, tag, out, firstOnly);
}
} // namespace

SceneObject* Host::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* r : rootsInDrawOrder()) collectTagged(r, tag, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<SceneObject*> Host::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* r : rootsInDrawOrder()) collectTagged(r, tag, out, false);
    return out;
}

std::vector<SceneObject*> Host::rootsInDrawOrder() const {
    if (!drawOrderDirty_) return drawOrder_;
    std::vector<std::pair<int, SceneObject*>> keyed;
    for (Scene* s : {active_.get(), persistent_.get()})
        for (SceneObject* o : s->roots()) {
            const Canvas* c = o->getComponent<Canvas>();
            // A root without a canvas sorts as 0. The stable sort keeps ties in the order
            // gathered, active scene first: active roots with order 5 and no canvas, plus a
            // persistent one with 0, come out as no canvas, persistent, 5.
            keyed.emplace_back(c ? c->sortingOrder() : 0, o);
        }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    drawOrder_.clear();
    for (auto& [order, o] : keyed) drawOrder_.push_back(o);
    drawOrderDirty_ = false;
    return drawOrder_;
}

void Host::layoutCanvases() {
    for (Scene* s : {active_.get(), persistent_.get()})
        for (SceneObject* o : s->roots())
            if (Canvas* c = o->getComponent<Canvas>()) c->fitToScreen();
}

Vector2 Host::screenSize() const { return screenSize_; }

void Host::audio(const AudioRequest& request) {
    audioLog_.push_back(request);
    // Keep the record bounded; tests look at recent requests only.
    if (audioLog_.size() > 4096) audioLog_.erase(audioLog_.begin(), audioLog_.begin() + 2048);
    if (backend_) backend_->audio(request);
}

void Host::setScreenSize(Vector2 size) {
    // step() calls this every frame with a backend; AppServices hears only of real changes, with
    // fractions cut off.
    if (size == screenSize_) return;
    screenSize_ = size;
    AppServices::instance().setScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

bool Host::hasFocus() const { return AppServices::instance().hasFocus(); }

void Host::setFocus(bool focused) {
    // Held input is released before AppServices learns that focus is gone.
    if (!focused) input_.releaseAll();
    AppServices::instance().setFocus(focused);
}

bool Host::quitRequested() const { return AppServices::instance().quitRequested(); }

void Host::requestQuit() { AppServices::instance().requestQuit(); }

} // namespace QuillHost
