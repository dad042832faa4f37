/*
 * Reads the weight before handing over to NSConfigObject, whose initialize ends in
 * initializeByParameters, so an override there sees both weight and id.
 */
#include "core/NSWeightObject.h"

#include <typeinfo>

void NSWeightObject::initialize(const QuillFrameWork::ValueMap& parameters) {
    weight_ = QuillFrameWork::getInt(parameters, "weight", 0);
    NSConfigObject::initialize(parameters);
}

void NSWeightObject::initialize(const std::string& key, const QuillFrameWork::ValueMap& parameters) {
    weight_ = QuillFrameWork::getInt(parameters, "weight", 0);
    NSConfigObject::initialize(key, parameters);
}

std::unique_ptr<NSObject> NSWeightObject::clone() const {
    // Subclasses need their own clone(); otherwise shallowCopy() gives null.
    if (typeid(*this) == typeid(NSWeightObject)) return std::make_unique<NSWeightObject>(*this);
    return NSObject::clone();
}
