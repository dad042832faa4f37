#pragma once
// A state machine keyed by plain integer state numbers. Owners fill the three
// action maps directly; a state need not have any action. State -1 means no
// state: it has no actions and is never entered.
#include <functional>
#include <map>

class StatusObject {
public:
    using Action = std::function<void()>;
    using UpdateAction = std::function<void(float)>;
    using ActionMap = std::map<int, Action>;
    using UpdateActionMap = std::map<int, UpdateAction>;

    ActionMap statusActions;        // enter action of each state
    UpdateActionMap updateActions;  // per-frame action of each state
    ActionMap leaveActions;         // leave action of each state
    UpdateAction defaultUpdateAction;  // for states without their own per-frame action
    bool ignoreSameState = false;

    int status() const { return status_; }
    // Runs the old state's leave action, then the new state's enter action.
    // An enter action may set another state; the outer call then does nothing
    // more.
    void setStatus(int value);

    // Runs exactly one per-frame action: the state's own or the default.
    void update(float dt);

    void clearAction();
    // Leaves the current state and enters none.
    void clearStatus();

private:
    int status_ = 0;
    int leavingState_ = -1;  // state whose leave action is running
};
