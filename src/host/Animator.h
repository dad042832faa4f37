#pragma once
// Plays a named AnimatorController: keeps its parameters, runs its state
// machine every frame, and applies the current state's clip and sprite.
#include "host/AnimatorController.h"
#include "host/Component.h"
#include "core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuillHost {

struct AnimationClip;

class Animator : public Component {
public:
    // Raised with the state's name whenever a state is entered.
    QuillFrameWork::Event<const std::string&> onStateEnter;

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // The controller's name, "" for none.
    const std::string& controllerName() const;
    // Starts the controller from its default state; parameters reset.
    void setController(std::shared_ptr<const AnimatorController> controller);
    // Loads by resource path (cached); false (and a log line) when missing.
    bool setControllerByPath(std::string_view path);

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);

    // Jumps to a state (from its start).
    void play(const std::string& state);
    const std::string& currentState() const { return state_; }
    bool isInState(const std::string& state) const { return state_ == state; }
    float stateTime() const { return stateTime_; }
    // Time in the state over its length (keeps growing past 1; 1 for a
    // state without length).
    float normalizedTime() const;
    float currentStateLength() const;
    float speed = 1.f;

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override;
    void update(float dt) override;

private:
    void enterState(const std::string& name);
    void listTransitionsOut();
    bool conditionsHold(const AnimatorTransition& t) const;
    // conditionsHold of transitionsOut_[i], kept until a parameter changes
    // or another state is entered: most frames nothing changes, and the
    // parameters are looked up by name.
    bool transitionHolds(size_t i);
    void parametersChanged() { ++parametersVersion_; }
    void consumeTriggers(const AnimatorTransition& t);
    void applyState(float time);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimationClip> stateClip_;
    std::map<std::string, float> values_;
    std::map<std::string, bool> triggers_;
    std::string state_;
    // The controller's record of state_, looked up once when it is entered
    // (the controller does not change while it is in use).
    const AnimatorState* stateData_ = nullptr;
    // The transitions that may leave state_, in the order they are tried.
    std::vector<const AnimatorTransition*> transitionsOut_;
    // Per transition out: -1 not known yet, else whether its conditions hold
    // at heldAtVersion_.
    std::vector<signed char> held_;
    unsigned parametersVersion_ = 0;
    unsigned heldAtVersion_ = 0;
    float stateTime_ = 0.f;
    std::string pendingPath_; // controller named in a template, loaded on awake
};

} // namespace QuillHost
