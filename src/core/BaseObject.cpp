/*
 * Gives an object a state machine that is made on first use and dropped by stop(). Most access
 * goes through ensureInit(), and calls into the machine hold a reference of their own while its
 * actions run.
 */
#include "core/BaseObject.h"

#include "core/Debuger.h"
#include "core/IC.h"
#include "core/TypeName.h"

#include <typeinfo>

using QuillFrameWork::Debuger;

// Takes nothing from the source, so two objects do not share one state machine.
BaseObject::BaseObject(const BaseObject&) {}

BaseObject& BaseObject::operator=(const BaseObject& other) {
    // Assigning an object to itself must not cost it its machine.
    if (this != &other) {
        statusObject_.reset();
        initDone_ = false;
    }
    return *this;
}

void BaseObject::init() {
    // Set first, so a call to ensureInit() during the setup does not start it again.
    initDone_ = true;
    if (needStatusObject()) statusObject_ = std::make_shared<StatusObject>();
}

void BaseObject::ensureInit() {
    if (!initDone_) init();
}

void BaseObject::update(float dt) {
    ensureInit();
    if (!needStatusObject() || !statusObject_) return;
    // An action may call stop(), which resets statusObject_; this reference keeps the machine
    // alive until update() returns.
    auto keep = statusObject_;
    keep->update(dt);
}

void BaseObject::stop() {
    ensureInit();
    if (needStatusObject() && statusObject_) {
        auto keep = statusObject_;
        keep->clearStatus();
        keep->clearAction();
    }
    // initDone_ stays set, so no new machine appears on the next access: baseState() then gives
    // NotFound.
    statusObject_.reset();
}

std::unique_ptr<BaseObject> BaseObject::clone() const {
    // A derived type without its own clone() gets null and a logged error, not a copy cut down to
    // the base.
    if (typeid(*this) == typeid(BaseObject)) return std::make_unique<BaseObject>(*this);
    Debuger::LogError("shallowCopy is not available for " + typeName());
    return nullptr;
}

std::unique_ptr<BaseObject> BaseObject::shallowCopy() const {
    auto copied = clone();
    if (copied) copied->init();
    return copied;
}

StatusObject* BaseObject::statusObject() {
    ensureInit();
    return statusObject_.get();
}

int BaseObject::baseState() {
    ensureInit();
    return statusObject_ ? statusObject_->status() : IC::NotFound;
}

void BaseObject::setBaseState(int value) {
    ensureInit();
    if (!statusObject_) {
        Debuger::LogError("status赋值时已被释放" + typeName());
        return;
    }
    auto keep = statusObject_;
    keep->setStatus(value);
}

StatusObject& BaseObject::machineOrScratch() {
    ensureInit();
    if (statusObject_) return *statusObject_;
    Debuger::LogError("state actions registered without a state machine: " + typeName());
    // Emptied at each request, so actions registered without a machine do not pile up.
    scratch_.clearAction();
    return scratch_;
}

StatusObject::ActionMap& BaseObject::statusActions() { return machineOrScratch().statusActions; }
StatusObject::UpdateActionMap& BaseObject::updateActions() { return machineOrScratch().updateActions; }
StatusObject::ActionMap& BaseObject::leaveActions() { return machineOrScratch().leaveActions; }

std::string BaseObject::typeName() const { return QuillFrameWork::readableTypeName(typeid(*this)); }
