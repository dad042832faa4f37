/*
 * Runs an AnimatorController's state machine on one object: setters store parameters and triggers,
 * and update advances the state's time, takes the transitions that are due and samples the state's
 * clip. Setters that change something bump a version number, by which transitionHolds knows when
 * its cached answers are stale. setController, play and update all enter a state through
 * enterState, which rebuilds the list of outgoing transitions and resets the time. transitionsOut_
 * and stateData_ point into the controller, so they are valid only while controller_ keeps it
 * alive.
 */
#include "host/Animator.h"

#include "host/Animation.h"
#include "host/AssetLibrary.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

const std::string& Animator::controllerName() const {
    static const std::string none;
    return controller_ ? controller_->name : none;
}

// Null leaves the animator idle. Everything taken from the old controller is dropped, because
// transitionsOut_ and stateData_ would otherwise point into an object that may be gone.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parametersChanged();
    values_.clear();
    triggers_.clear();
    state_.clear();
    transitionsOut_.clear();
    stateData_ = nullptr;
    stateClip_.reset();
    if (!controller_) return;
    for (auto& p : controller_->parameters)
        if (p.type != AnimatorParameterType::Trigger) values_[p.name] = p.defaultValue;
    if (!controller_->defaultState.empty()) enterState(controller_->defaultState);
}

bool Animator::setControllerByPath(std::string_view path) {
    auto c = host().assets().controller(path);
    if (!c) return false;
    setController(std::move(c));
    return true;
}

// A parameter counts as changed only when its value does (the game sets
// the same flags frame after frame); a missing one reads as 0.
void Animator::setFloat(const std::string& n, float v) {
    auto it = values_.find(n);
    if (it == values_.end()) {
        values_.emplace(n, v);
        if (v != 0.f) parametersChanged();
    } else {
        if (it->second != v) parametersChanged();
        it->second = v;
    }
}
void Animator::setBool(const std::string& n, bool v) { setFloat(n, v ? 1.f : 0.f); }
bool Animator::getBool(const std::string& n) const {
    auto it = values_.find(n);
    return it != values_.end() && it->second != 0.f;
}
void Animator::setInteger(const std::string& n, int v) { setFloat(n, static_cast<float>(v)); }
int Animator::getInteger(const std::string& n) const {
    auto it = values_.find(n);
    return it == values_.end() ? 0 : static_cast<int>(std::lround(it->second));
}
float Animator::getFloat(const std::string& n) const {
    auto it = values_.find(n);
    return it == values_.end() ? 0.f : it->second;
}
void Animator::setTrigger(const std::string& n) {
    // Setting a trigger that is already pending changes nothing: two calls before a transition
    // uses it still fire once.
    if (triggers_.emplace(n, true).second) parametersChanged();
}
void Animator::resetTrigger(const std::string& n) {
    if (triggers_.erase(n) > 0) parametersChanged();
}

void Animator::play(const std::string& state) {
    if (controller_ && controller_->state(state)) enterState(state);
}

float Animator::currentStateLength() const {
    return stateData_ ? stateData_->length : 0.f;
}

float Animator::normalizedTime() const {
    float len = currentStateLength();
    return len > 0.f ? stateTime_ / len : 1.f;
}

void Animator::listTransitionsOut() {
    transitionsOut_.clear();
    held_.clear();
    if (!controller_) return;
    // Transitions from this state first, then those from any state.
    for (const AnimatorTransition& t : controller_->transitions)
        if (t.from == state_) transitionsOut_.push_back(&t);
    // With a "*" transition to Hit on an IsTrue flag, Hit itself leaves it out; one with a Trigger
    // condition stays listed and can restart Hit.
    for (const AnimatorTransition& t : controller_->transitions) {
        if (t.from != "*") continue;
        // An any-state transition on a held flag must not restart its target every frame.
        if (t.to == state_ && !t.atEnd &&
            std::none_of(t.conditions.begin(), t.conditions.end(),
                         [](const AnimatorCondition& c) { return c.op == AnimatorCondition::Op::Trigger; }))
            continue;
        transitionsOut_.push_back(&t);
    }
}

void Animator::enterState(const std::string& name) {
    state_ = name;
    listTransitionsOut();
    stateTime_ = 0.f;
    stateClip_.reset();
    // Null when the controller has no state of this name: state_ still keeps the name, the length
    // counts as 0 and end-of-state transitions do not fire.
    const AnimatorState* s = stateData_ = controller_->state(name);
    if (s && !s->clip.empty() && gameObject()) stateClip_ = host().assets().clip(s->clip);
    if (s && !s->sprite.empty() && gameObject())
        if (auto* img = owner().getComponent<Image>()) img->setSprite(s->sprite);
    applyState(0.f);
    onStateEnter.invoke(name);
}

void Animator::applyState(float time) {
    if (!stateClip_ || !gameObject()) return;
    float t = time;
    // The clip wraps by its own flag and length, apart from the state's: time 2.5 in a looping
    // clip of length 1 shows the pose at 0.5.
    if (stateClip_->loop && stateClip_->length > 0.f) t = std::fmod(time, stateClip_->length);
    Animation::sample(owner(), *stateClip_, t);
}

// Every condition must hold, so an empty list is true and such a transition fires at once unless
// it waits for the end of the state. A parameter that was never set reads as 0, which satisfies
// IsFalse.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    using Op = AnimatorCondition::Op;
    for (const AnimatorCondition& c : t.conditions) {
        float v = 0.f;
        if (auto it = values_.find(c.parameter); it != values_.end()) v = it->second;
        bool ok = false;
        switch (c.op) {
        case Op::Trigger: ok = triggers_.count(c.parameter) > 0; break;
        case Op::IsTrue: ok = v != 0.f; break;
        case Op::IsFalse: ok = v == 0.f; break;
        case Op::Equals: ok = std::fabs(v - c.value) < 1e-4f; break;
        case Op::NotEquals: ok = std::fabs(v - c.value) >= 1e-4f; break;
        case Op::Greater: ok = v > c.value; break;
        case Op::Less: ok = v < c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (c.op == AnimatorCondition::Op::Trigger && triggers_.erase(c.parameter) > 0) parametersChanged();
}

bool Animator::transitionHolds(size_t i) {
    // The version catches changed parameters; the size catches a list rebuilt by
    // listTransitionsOut, which empties held_.
    if (heldAtVersion_ != parametersVersion_ || held_.size() != transitionsOut_.size()) {
        held_.assign(transitionsOut_.size(), -1);
        heldAtVersion_ = parametersVersion_;
    }
    if (held_[i] < 0) held_[i] = conditionsHold(*transitionsOut_[i]) ? 1 : 0;
    return held_[i] > 0;
}

void Animator::update(float dt) {
    if (!controller_ || state_.empty()) return;
    stateTime_ += dt * speed;
    // Take at most a few transitions a frame, so a cycle of instant
    // transitions cannot hang the game.
    for (int hop = 0; hop < 8; ++hop) {
        const AnimatorState* s = stateData_;
        const AnimatorTransition* chosen = nullptr;
        for (size_t i = 0; i < transitionsOut_.size(); ++i) {
            const AnimatorTransition* t = transitionsOut_[i];
            if (t->atEnd && (!s || stateTime_ + 1e-6f < s->length)) continue;
            if (!transitionHolds(i)) continue;
            chosen = t;
            break;
        }
        if (!chosen) break;
        // Overshoot carries into the next state: at 0.53 in a state of length 0.5 the next one
        // starts at 0.03, so chained states keep time. Transitions that do not wait for the end
        // start at 0.
        float carried = chosen->atEnd && s ? stateTime_ - s->length : 0.f;
        // Consumed before entering, so a trigger that an onStateEnter listener sets again survives
        // for the next hop.
        consumeTriggers(*chosen);
        enterState(chosen->to);
        stateTime_ = carried > 0.f ? carried : 0.f;
    }
    const AnimatorState* s = stateData_;
    // Wrapping comes after the transitions have been tried, because an end-of-state transition
    // needs to see the time reach the full length.
    if (s && s->loop && s->length > 0.f && stateTime_ >= s->length) stateTime_ = std::fmod(stateTime_, s->length);
    applyState(stateTime_);
}

void Animator::awake() {
    // A controller set before awake wins over the one named in the fields.
    if (!pendingPath_.empty() && !controller_) setControllerByPath(pendingPath_);
    pendingPath_.clear();
}

void Animator::readFields(FieldReader& fields) {
    Component::readFields(fields);
    speed = fields.number("speed", speed);
    pendingPath_ = fields.text("controller");
}

// The copy shares the controller, which keeps the copied pointers valid, and resumes in the same
// state and time without raising onStateEnter. Pending triggers are not carried over, and held_ is
// refilled on first use.
std::unique_ptr<Component> Animator::clone() const {
    auto c = std::make_unique<Animator>();
    c->speed = speed;
    c->controller_ = controller_;
    c->values_ = values_;
    c->state_ = state_;
    c->transitionsOut_ = transitionsOut_;
    c->stateData_ = stateData_;
    c->stateTime_ = stateTime_;
    c->stateClip_ = stateClip_;
    return c;
}

} // namespace QuillHost
