#pragma once
// The singleton that lives as long as the application (the runner of timed
// tasks). It is created on first use and dropped when
// the application quits (destroyInstance).
#include <memory>

template <class T>
class DDOLSingleton {
public:
    static T& Instance() {
        auto& slot = storage();
        if (!slot) slot.reset(new T());
        return *slot;
    }
    static bool hasInstance() { return storage() != nullptr; }
    static void destroyInstance() { storage().reset(); }

    DDOLSingleton(const DDOLSingleton&) = delete;
    DDOLSingleton& operator=(const DDOLSingleton&) = delete;
    virtual ~DDOLSingleton() = default;

protected:
    DDOLSingleton() = default;

private:
    static std::unique_ptr<T>& storage() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
