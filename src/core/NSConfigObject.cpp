/*
 * Sets the id first and then calls initializeByParameters, so a subclass's override can already
 * read it.
 */
#include "core/NSConfigObject.h"

#include "core/Debuger.h"

#include <typeinfo>

void NSConfigObject::initialize(const QuillFrameWork::ValueMap& parameters) {
    id = QuillFrameWork::getInt(parameters, "id", 0);
    initializeByParameters(parameters);
}

void NSConfigObject::initialize(const std::string& key, const QuillFrameWork::ValueMap& parameters) {
    // The lowest int, spelled as a subtraction because 2147483648 does not fit an int. It marks a
    // failed parse, so it cannot serve as a key's id.
    constexpr int notANumber = -2147483647 - 1;
    int parsed = QuillFrameWork::Value(key).toInt(notANumber);
    if (parsed == notANumber) {
        QuillFrameWork::Debuger::LogWarning("row key is not an integer id: " + key);
        parsed = 0;
    }
    id = parsed;
    initializeByParameters(parameters);
}

std::unique_ptr<NSObject> NSConfigObject::clone() const {
    // Only the exact class is copied here; a subclass would be sliced, so it goes to the base,
    // which logs and returns null.
    if (typeid(*this) == typeid(NSConfigObject)) return std::make_unique<NSConfigObject>(*this);
    return NSObject::clone();
}
