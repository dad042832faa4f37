#include "core/StatusObject.h"

#include "core/IC.h"

void StatusObject::setStatus(int value) {
    if (ignoreSameState && value == status_) return;
    // A leave action that sets a state itself must not run again for the
    // state it is leaving, or the two would call each other without end.
    if (status_ != IC::NotFound && status_ != leavingState_) {
        if (auto it = leaveActions.find(status_); it != leaveActions.end() && it->second) {
            Action leave = it->second;  // the action may clear the map while it runs
            int outer = leavingState_;
            leavingState_ = status_;
            leave();
            leavingState_ = outer;
        }
    }
    status_ = value;
    if (value == IC::NotFound) return;
    if (auto it = statusActions.find(value); it != statusActions.end() && it->second) {
        Action enter = it->second;
        enter();
    }
}

void StatusObject::update(float dt) {
    if (status_ == IC::NotFound) return;
    UpdateAction action;
    if (auto it = updateActions.find(status_); it != updateActions.end() && it->second)
        action = it->second;
    else
        action = defaultUpdateAction;
    if (action) action(dt);
}

void StatusObject::clearAction() {
    statusActions.clear();
    updateActions.clear();
    leaveActions.clear();
    defaultUpdateAction = nullptr;
}

void StatusObject::clearStatus() {
    setStatus(IC::NotFound);
}
