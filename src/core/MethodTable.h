#pragma once
// Calling a method by its name. A class lists the methods it offers once:
//
//     static const MethodTable<EmptyHandCardObject>& methods() {
//         static const auto table = MethodTable<EmptyHandCardObject>()
//             .add("catchAction", &EmptyHandCardObject::catchAction)
//             .add("atkAction", &EmptyHandCardObject::atkAction);
//         return table;
//     }
//     bool invokeMethod(std::string_view name, const ValueList& args) override {
//         return methods().invoke(*this, name, args);
//     }
//
// A method of a base class may be listed in a derived class's table.
#include "core/Value.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// An object whose methods can be called by name. Unknown names do nothing.
class MethodInvoker {
public:
    virtual ~MethodInvoker() = default;
    // True if a method of that name ran.
    virtual bool invokeMethod(std::string_view name, const QuillFrameWork::ValueList& args) = 0;
};

template <class T>
class MethodTable {
public:
    using Method = std::function<void(T&, const QuillFrameWork::ValueList&)>;

    MethodTable& add(const std::string& name, void (T::*method)(const QuillFrameWork::ValueList&)) {
        methods_[name] = [method](T& object, const QuillFrameWork::ValueList& args) { (object.*method)(args); };
        return *this;
    }
    MethodTable& add(const std::string& name, void (T::*method)()) {
        methods_[name] = [method](T& object, const QuillFrameWork::ValueList&) { (object.*method)(); };
        return *this;
    }
    MethodTable& add(const std::string& name, Method method) {
        methods_[name] = std::move(method);
        return *this;
    }

    bool has(std::string_view name) const { return methods_.find(name) != methods_.end(); }

    // True if a method of that name ran; an unknown name does nothing.
    bool invoke(T& object, std::string_view name, const QuillFrameWork::ValueList& args) const {
        auto it = methods_.find(name);
        if (it == methods_.end()) return false;
        it->second(object, args);
        return true;
    }

private:
    std::map<std::string, Method, std::less<>> methods_;
};
