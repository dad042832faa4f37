#pragma once
// A multicast callback list. A subscriber is known by its object and member
// function, so the same pair can be removed later without keeping a handle.
// Subscribers may be added or removed while the event is being raised: one
// removed during a dispatch is not called afterwards in it, and one added
// during a dispatch is first called by the next one.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace QuillFrameWork {

template <typename... Args>
class Event {
public:
    template <typename T>
    void add(T* object, void (T::*method)(Args...)) {
        addEntry(object, keyOf(method), [object, method](Args... a) { (object->*method)(std::forward<Args>(a)...); });
    }
    template <typename T>
    void add(const T* object, void (T::*method)(Args...) const) {
        addEntry(object, keyOf(method), [object, method](Args... a) { (object->*method)(std::forward<Args>(a)...); });
    }
    template <typename T>
    void remove(T* object, void (T::*method)(Args...)) { removeEntry(object, keyOf(method)); }
    template <typename T>
    void remove(const T* object, void (T::*method)(Args...) const) { removeEntry(object, keyOf(method)); }

    // A free callback owned by `owner`; removeAll(owner) drops it.
    void add(const void* owner, std::function<void(Args...)> callback) {
        entries_.push_back(std::make_shared<Entry>(Entry{owner, std::string(), std::move(callback), true}));
    }
    void removeAll(const void* owner) {
        for (auto& e : entries_)
            if (e->object == owner) e->alive = false;
        compact();
    }
    template <typename T>
    bool contains(T* object, void (T::*method)(Args...)) const { return find(object, keyOf(method)) != nullptr; }

    void invoke(Args... args) {
        ++depth_;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->alive) e->callback(args...);
        --depth_;
        compact();
    }
    void operator()(Args... args) { invoke(std::forward<Args>(args)...); }

    void clear() {
        for (auto& e : entries_) e->alive = false;
        compact();
    }
    size_t size() const {
        size_t n = 0;
        for (auto& e : entries_) n += e->alive ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        const void* object;
        std::string method;
        std::function<void(Args...)> callback;
        bool alive;
    };

    template <typename M>
    static std::string keyOf(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return std::string(typeid(M).name()) + key;
    }

    Entry* find(const void* object, const std::string& method) const {
        for (auto& e : entries_)
            if (e->alive && e->object == object && e->method == method) return e.get();
        return nullptr;
    }
    void addEntry(const void* object, std::string method, std::function<void(Args...)> callback) {
        if (find(object, method)) return;
        entries_.push_back(std::make_shared<Entry>(Entry{object, std::move(method), std::move(callback), true}));
    }
    void removeEntry(const void* object, const std::string& method) {
        if (Entry* e = find(object, method)) e->alive = false;
        compact();
    }
    void compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int depth_ = 0;
};

} // namespace QuillFrameWork
