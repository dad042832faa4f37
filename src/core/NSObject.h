#pragma once
// Base of the parameter objects that are created empty and then filled from
// a string-to-value map (table records, snapshot records, effect settings).
//
// As with BaseObject, construction cannot reach a subclass's init(); create
// objects with NSObject::create<T>() when init() does work.
#include "core/Value.h"

#include <memory>
#include <string>

class NSObject {
public:
    virtual ~NSObject() = default;

    template <class T, class... Args>
    static std::unique_ptr<T> create(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        object->init();
        return object;
    }

    virtual void init() {}
    virtual void initialize(const QuillFrameWork::ValueMap& parameters);
    virtual void initialize(const std::string& key, const QuillFrameWork::ValueMap& parameters);
    // Subclasses read their fields here.
    virtual void initializeByParameters(const QuillFrameWork::ValueMap&) {}

    // A member-wise copy on which init() runs again. Needs clone().
    virtual std::unique_ptr<NSObject> shallowCopy() const;
    std::unique_ptr<NSObject> copy() const { return shallowCopy(); }
    // A full copy; the shallow copy unless a class owns other objects and
    // overrides this.
    virtual std::unique_ptr<NSObject> deepCopy() const { return shallowCopy(); }

protected:
    // Member-wise copy of the concrete class:
    //     return std::make_unique<CardData>(*this);
    // The base clones only plain NSObjects and logs an error otherwise.
    virtual std::unique_ptr<NSObject> clone() const;
};
