/*
 * Default filling and copying for parameter objects: both initialize forms end in
 * initializeByParameters, and the keyed one ignores its key here.
 */
#include "core/NSObject.h"

#include "core/Debuger.h"
#include "core/TypeName.h"

#include <typeinfo>

void NSObject::initialize(const QuillFrameWork::ValueMap& parameters) { initializeByParameters(parameters); }

void NSObject::initialize(const std::string&, const QuillFrameWork::ValueMap& parameters) {
    initializeByParameters(parameters);
}

std::unique_ptr<NSObject> NSObject::clone() const {
    // typeid sees the dynamic type, so a subclass without its own clone() gets an error instead of
    // a sliced copy.
    if (typeid(*this) == typeid(NSObject)) return std::make_unique<NSObject>(*this);
    QuillFrameWork::Debuger::LogError("shallowCopy is not available for " +
                                      QuillFrameWork::readableTypeName(typeid(*this)));
    return nullptr;
}

std::unique_ptr<NSObject> NSObject::shallowCopy() const {
    auto copied = clone();
    // Runs after the members are copied, so whatever init() sets replaces the copied value.
    if (copied) copied->init();
    return copied;
}
