/*
 * Gives each type T one shared object, built on first use. A ready object is reached through an
 * atomic pointer without locking; building and destroying take a recursive mutex. The unique_ptr
 * owns the object and the atomic pointer only mirrors it, so both must change together under the
 * lock.
 */
#pragma once
// A lazily created data singleton; creation is locked, and constructing it
// logs "init " + the type name. Instance() then calls OnInit(), which may use
// Instance() itself.
#include "core/TypeName.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace QuillFrameWork::detail {
void logSingletonInit(const std::string& typeName);
}

template <class T>
class SingletonData {
public:
    static T& Instance() {
        if (T* ready = published().load(std::memory_order_acquire)) return *ready;
        std::lock_guard<std::recursive_mutex> guard(lock());
        auto& slot = storage();
        if (!slot) {
            slot.reset(new T());
            // Published before OnInit() runs, so an Instance() call inside OnInit() finds this
            // object instead of building a second one.
            published().store(slot.get(), std::memory_order_release);
            slot->OnInit();
        }
        return *slot;
    }
    static bool hasInstance() { return published().load(std::memory_order_acquire) != nullptr; }
    static void destroyInstance() {
        std::lock_guard<std::recursive_mutex> guard(lock());
        // Cleared before the delete, so the lock-free path stops handing out the pointer first.
        // References taken earlier are invalid afterwards.
        published().store(nullptr, std::memory_order_release);
        storage().reset();
    }

    SingletonData(const SingletonData&) = delete;
    SingletonData& operator=(const SingletonData&) = delete;
    virtual ~SingletonData() = default;

protected:
    SingletonData() { QuillFrameWork::detail::logSingletonInit(QuillFrameWork::typeNameOf<T>()); }
    virtual void OnInit() {}

private:
    static std::recursive_mutex& lock() {
        static std::recursive_mutex mutex;
        return mutex;
    }
    static std::unique_ptr<T>& storage() {
        static std::unique_ptr<T> instance;
        return instance;
    }
    static std::atomic<T*>& published() {
        static std::atomic<T*> pointer{nullptr};
        return pointer;
    }
};
