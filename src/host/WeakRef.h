#pragma once
// A pointer that reads as null once its object is gone. Scene objects and
// components hand these out, so tweens, routines and game code written for a
// collected runtime can check "is it still there?" instead of dangling.
#include <memory>

namespace QuillHost {

// Shared by an object and every WeakRef to it; reset when the object dies.
using LifeToken = std::shared_ptr<const char>;
inline LifeToken makeLifeToken() { return std::make_shared<const char>('\0'); }

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object, const LifeToken& token) : object_(object), life_(token) {}

    T* get() const { return life_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return life_.expired(); }
    // The address it was made for, alive or not; for comparing only.
    const T* address() const { return object_; }
    void reset() { object_ = nullptr; life_.reset(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<const char> life_;
};

} // namespace QuillHost
