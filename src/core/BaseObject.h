#pragma once
// Base of the logic objects: init, start, update(dt), stop. An object whose
// needStatusObject() is true owns a state machine from init() until stop().
//
// C++ cannot reach a subclass's overrides from the base constructor, so
// construction itself does not run init(). Create objects with
// BaseObject::create<T>(...), which constructs and then calls init(); an
// object that was only constructed runs init() on its first use of the
// state machine (start's registrations, baseState, update).
#include "core/StatusObject.h"

#include <memory>
#include <string>
#include <utility>

class BaseObject {
public:
    BaseObject() = default;
    BaseObject(const BaseObject& other);  // the copy gets no state machine until init()
    BaseObject& operator=(const BaseObject& other);
    virtual ~BaseObject() = default;

    template <class T, class... Args>
    static std::unique_ptr<T> create(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        object->init();
        return object;
    }

    virtual bool needStatusObject() const { return false; }
    // Creates a fresh state machine when one is needed.
    virtual void init();
    // Subclasses register their state actions here and enter their first state.
    virtual void start() {}
    virtual void update(float dt);
    // Leaves the current state, clears all actions and drops the state machine.
    virtual void stop();

    // A member-wise copy with its own new state machine. Needs clone().
    virtual std::unique_ptr<BaseObject> shallowCopy() const;
    std::unique_ptr<BaseObject> copy() const { return shallowCopy(); }
    // A full copy. The base has nothing to serialise beyond its members, so it
    // gives the shallow copy; classes that own other objects override it.
    virtual std::unique_ptr<BaseObject> deepCopy() const { return shallowCopy(); }

    StatusObject* statusObject();
    int baseState();  // -1 once the state machine is gone
    // Logs an error and changes nothing once the state machine is gone.
    void setBaseState(int value);
    StatusObject::ActionMap& statusActions();
    StatusObject::UpdateActionMap& updateActions();
    StatusObject::ActionMap& leaveActions();

    // The class name used in log lines.
    virtual std::string typeName() const;

protected:
    // Member-wise copy of the concrete class, e.g.
    //     return std::make_unique<CardObject>(*this);
    // The base clones only plain BaseObjects and logs an error otherwise.
    virtual std::unique_ptr<BaseObject> clone() const;

private:
    void ensureInit();
    StatusObject& machineOrScratch();

    // Shared so that an action that stops its own object does not free the
    // machine under the running call.
    std::shared_ptr<StatusObject> statusObject_;
    bool initDone_ = false;
    StatusObject scratch_;  // absorbs registrations made after stop()
};
