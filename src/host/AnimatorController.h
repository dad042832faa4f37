#pragma once
// A named state machine for an Animator: parameters (bool, int, float,
// trigger), states with a length, and transitions on conditions or at the
// end of a state. File format: resources/README.md.
#include <map>
#include <string>
#include <vector>

namespace QuillHost {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.f;
};

struct AnimatorCondition {
    enum class Op { Trigger, IsTrue, IsFalse, Equals, NotEquals, Greater, Less };
    std::string parameter;
    Op op = Op::Trigger;
    float value = 0.f;
};

struct AnimatorTransition {
    std::string from; // "*" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Also (or only, when there are no conditions) waits for the end of the
    // state's length.
    bool atEnd = false;
};

struct AnimatorState {
    std::string name;
    float length = 0.f;
    bool loop = false;
    std::string clip;   // an AnimationClip path this state plays, if any
    std::string sprite; // a sprite the object's Image shows in this state, if any
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    const AnimatorState* state(const std::string& name) const;
    const AnimatorParameter* parameter(const std::string& name) const;
};

} // namespace QuillHost
