/*
 * Implements a node of the scene tree, which owns its children and components and caches its
 * matrices. Moving a node is a release from the old parent followed by an adopt into the new one,
 * and both report the change to the host. Transform setters store values and mark matrices dirty
 * down the subtree; the next read rebuilds them, parents first. The active state combines a node's
 * own flag with its parent's state and is pushed downwards on change. Destroying only marks the
 * subtree and queues its top with the host.
 */
#include "host/SceneObject.h"

#include "host/Host.h"
#include "host/Scene.h"
#include "core/Debuger.h"

#include <algorithm>

namespace QuillHost {

using QuillFrameWork::Debuger;

SceneObject::SceneObject(Host& host, std::string name) : host_(host), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first, then our components; both were told (onDestroy)
    // by the host before memory is freed.
    children_.clear();
    components_.clear();
}

// Scene's constructor sets ownerScene_ on its hidden root, so the search climbs to the topmost
// object. Moving a subtree to another scene therefore needs no update inside it.
Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->ownerScene_;
}

SceneObject* SceneObject::parent() const {
    // Hides the scene root from callers: a top object reports no parent, so paths and the world
    // rotation and scale walks stop there.
    return parent_ && !parent_->isSceneRoot() ? parent_ : nullptr;
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    // An empty path skips the loop and yields this object. "a/b" looks for a among the children,
    // then for b among a's children; a leading or doubled slash gives an empty part and fails.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty()) return nullptr;
        at = at->findChild(part);
        if (!at) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return nullptr; // trailing '/'
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
    std::string out = name_;
    for (const SceneObject* p = parent(); p; p = p->parent()) out = p->name_ + "/" + out;
    return out;
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
    // Walks the raw parent_ links, so the hidden scene root counts as an ancestor too.
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

int SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& list = parent_->children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    int from = siblingIndex();
    // The list holds at least this object, so the upper bound is never below zero.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto moving = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The target counts places after the removal, which makes it the final index: moving A to 2 in
    // A B C D leaves B C D, then gives B C A D.
    list.insert(list.begin() + to, std::move(moving));
    treeChanged();
}

void SceneObject::treeChanged() const {
    if (parent_ && parent_->isSceneRoot()) host_.drawOrderChanged();
    // An object holding nothing that can be hit changes no hit.
    if (!children_.empty() || holdsHitShapers()) host_.structureChanged();
}

bool SceneObject::holdsHitShapers() const {
    for (auto& c : components_)
        if (c->shapesHits()) return true;
    return false;
}

void SceneObject::setAsLastSibling() {
    if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void SceneObject::adopt(std::unique_ptr<SceneObject> child, int index) {
    child->parent_ = this;
    SceneObject* raw = child.get();
    // A negative index, or one at or past the end, appends.
    if (index < 0 || index >= childCount())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    // Laid out in a new parent: its rectangle and place are to be found again.
    if (raw->rect_) raw->rect_->parentRectChanged();
    raw->markTransformDirty();
    raw->treeChanged();
}

std::unique_ptr<SceneObject> SceneObject::release() {
    if (!parent_) return nullptr;
    auto& list = parent_->children_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // Must run while parent_ is still set, because treeChanged uses it to tell whether
            // this is a top object. adopt reports again once the new parent is in place.
            treeChanged();
            // Take ownership before erasing the slot, or the erase would delete this very object.
            // The caller now decides how long it lives.
            auto owned = std::move(*it);
            list.erase(it);
            parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
    if (isSceneRoot()) return;
    // A parent below this object would close a loop of ownership, cut off from the scene.
    if (newParent == this || (newParent && newParent->isChildOf(this))) {
        Debuger::LogError("SceneObject::setParent: " + name_ + " cannot go under itself or its own child");
        return;
    }
    SceneObject* target = newParent;
    // No parent means the top level of the object's present scene, or of the active scene when it
    // belongs to none.
    if (!target) {
        Scene* s = scene();
        target = s ? &s->root() : &host_.activeScene().root();
    }
    if (target == parent_) {
        setAsLastSibling();
        return;
    }
    // Read the world values before release; afterwards the old parent chain they are built from is
    // gone.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    auto owned = release();
    if (!owned) return;
    target->adopt(std::move(owned), -1);
    markTransformDirty();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides the old world scale by the new parent's, axis by axis: 6 under a parent of 3
        // becomes a local 2. An axis where the parent's scale is zero can't be divided and keeps
        // the world value.
        Vector3 ps = parent() ? parent()->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
        setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // The new parent may be active where the old one was not, or the reverse.
    refreshActiveInHierarchy();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy() {
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    bool now = activeSelf_ && parentActive;
    // Children depend only on this combined value, so when it stays the same the whole subtree can
    // be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (holdsHitShapers()) host_.structureChanged(); // the children below tell for themselves
    // Indexing with the size read afresh on each pass keeps the loop valid if a call adds
    // components and the vector reallocates.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->refreshEnabledState();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveInHierarchy();
}

void SceneObject::destroy() {
    // Marking covers the whole subtree, so destroying a child after its parent queues nothing
    // more.
    if (destroyPending_ || isSceneRoot()) return;
    markDestroyPending();
    host_.queueDestroy(this);
}

void SceneObject::markDestroyPending() {
    if (!destroyPending_ && holdsHitShapers()) host_.structureChanged();
    destroyPending_ = true;
    for (auto& c : children_) c->markDestroyPending();
}

// Resets life_ across the subtree without freeing an object; children_ and components_ stay in
// place until the destructor runs.
void SceneObject::expireTree() {
    life_.reset();
    for (auto& c : components_) c->life_.reset();
    for (auto& c : children_) c->expireTree();
}

void SceneObject::dontDestroyOnLoad() {
    SceneObject& keep = host_.persistentScene().root();
    // Already at the top there: setParent would move it to the end of its siblings, so leave its
    // place alone.
    if (parent_ == &keep) return;
    setParent(&keep, true);
}

// --- transform ---------------------------------------------------------------

Vector3 SceneObject::localPosition() const {
    if (rect_) {
        // With a rectangle, x and y come from the anchors and only z from localPosition_. An
        // anchor reference of (100, 50) and an anchored position of (10, -5) give (110, 45).
        Vector2 p = rect_->anchorReference() + rect_->anchoredPosition_;
        return {p.x, p.y, localPosition_.z};
    }
    return localPosition_;
}

// Setting what is already there changes nothing: animations and tweens hold
// values frame after frame, and a parent marked moved makes every child's
// world matrix (and the hit test under a still pointer) be worked out again.
void SceneObject::setLocalPosition(Vector3 p) {
    if (rect_) {
        Vector2 anchored = p.xy() - rect_->anchorReference();
        // Both are compared because z is held only in localPosition_; the anchored position alone
        // would miss a change in depth.
        if (anchored == rect_->anchoredPosition_ && p == localPosition_) return;
        rect_->anchoredPosition_ = anchored;
        localPosition_ = p;
    } else {
        if (p == localPosition_) return;
        localPosition_ = p;
    }
    markTransformDirty();
}

void SceneObject::setLocalEulerAngles(Vector3 degrees) {
    if (degrees == localEuler_) return;
    localEuler_ = degrees;
    rotationStale_ = true;
    markTransformDirty();
}

void SceneObject::setLocalScale(Vector3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    markTransformDirty();
}

Vector3 SceneObject::position() const { return localToWorld().translation(); }

void SceneObject::setPosition(Vector3 world) {
    SceneObject* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

Quaternion SceneObject::rotation() const {
    Quaternion q = localRotation();
    for (const SceneObject* p = parent(); p; p = p->parent()) q = p->localRotation() * q;
    return q;
}

void SceneObject::setRotation(const Quaternion& world) {
    SceneObject* p = parent();
    // World rotation is the parent's times the local one, so the parent's inverse on the left
    // leaves the local part.
    setLocalRotation(p ? p->rotation().inverse() * world : world);
}

// Multiplies the scales up the chain and leaves rotation out, so below a rotated parent with
// uneven scale the result is only approximate.
Vector3 SceneObject::lossyScale() const {
    Vector3 s = localScale_;
    for (const SceneObject* p = parent(); p; p = p->parent()) s = s.scale(p->localScale_);
    return s;
}

const Matrix4& SceneObject::localToWorld() const {
    if (worldDirty_) {
        // The local matrix has its own flag: when just an ancestor moved, local_ is still right
        // and only the product with the parent is redone.
        if (localDirty_) {
            const Vector3 position = localPosition();
            local_ = Matrix4::trs(position, localRotation(), localScale_);
            localIsIdentity_ = position == Vector3{} && localEuler_ == Vector3{} && localScale_ == Vector3::one();
            localDirty_ = false;
        }
        const SceneObject* p = parent();
        // Under an unmoved child the parent's matrix is the child's too.
        world_ = !p ? local_ : localIsIdentity_ ? p->localToWorld() : p->localToWorld() * local_;
        worldDirty_ = false;
        // The inverse is worked out only when worldToLocal asks for it, so objects that are merely
        // drawn don't pay for it.
        inverseDirty_ = true;
    }
    return world_;
}

const Matrix4& SceneObject::worldToLocal() const {
    const Matrix4& w = localToWorld();
    if (inverseDirty_) {
        worldInverse_ = w.inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

void SceneObject::markTransformDirty() {
    localDirty_ = true;
    markWorldDirty();
}

void SceneObject::markWorldDirty() {
    // A dirty object always has dirty children (a child is only cleaned
    // through its parent), so we can stop at the first one already dirty.
    if (worldDirty_) return;
    // Further moves before the matrix is next read stop at the check above, so they cost one pass
    // down the tree in total.
    worldDirty_ = true;
    host_.sceneChanged();
    for (auto& c : children_) c->markWorldDirty();
}

RectTransform& SceneObject::addRectTransform() {
    if (!rect_) {
        // Once rect_ exists, x and y are derived from the anchors. Saving the position first and
        // setting it again afterwards turns it into an anchored position, so the object stays
        // where it was.
        Vector3 keep = localPosition_;
        rect_ = std::make_unique<RectTransform>(*this);
        setLocalPosition(keep);
        // setLocalPosition returns early when the values already match, so mark the matrices here
        // in any case.
        markTransformDirty();
        for (auto& c : children_)
            if (c->rect_) c->rect_->parentRectChanged();
    }
    return *rect_;
}

// --- components ----------------------------------------------------------------

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before registering and waking, so that both can already reach the owner.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (raw->shapesHits()) host_.structureChanged();
    host_.registerComponent(raw);
    // While the object is being built, awake is put off until awakeTree; later additions wake at
    // once, inside this call.
    if (!building_) {
        raw->awoken_ = true;
        raw->awake();
        raw->refreshEnabledState();
    }
}

void SceneObject::awakeTree() {
    // Cleared first, so a component added from within an awake call is woken by attach. The loop
    // then reaches it as well and skips it, because awoken_ is set.
    building_ = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->awoken_) continue;
        // Set before the call, so that a nested walk over this object can't wake the component
        // twice.
        c->awoken_ = true;
        c->awake();
        c->refreshEnabledState();
    }
    // Children wake after this object's own components, so a parent's awake runs before theirs in
    // this walk.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->awakeTree();
}

} // namespace QuillHost
