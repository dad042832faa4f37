#pragma once
// A lazily created plain singleton of the main thread:
//
//     class MessageCenter : public Singleton<MessageCenter> { ... };
//     MessageCenter::Instance().SendMessage(...);
//
// Instance() constructs T on first use and then calls its Init(). Constructing
// another T while the instance exists raises SingletonException. A class may
// name itself for that text with `static std::string_view className()`.
#include "core/SingletonException.h"
#include "core/TypeName.h"

#include <memory>

namespace QuillFrameWork {

template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& slot = storage();
        if (!slot) {
            slot.reset(new T());
            slot->Init();
        }
        return *slot;
    }
    static bool HasInstance() { return storage() != nullptr; }
    // Drops the instance; the next Instance() makes a fresh one (tests, quit).
    static void DestroyInstance() { storage().reset(); }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

protected:
    Singleton() {
        if (storage()) throw SingletonException(typeNameOf<T>());
    }
    virtual void Init() {}

private:
    static std::unique_ptr<T>& storage() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

} // namespace QuillFrameWork
