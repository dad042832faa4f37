#pragma once
// A multicast callback list. A subscriber is known by its object and member
// function, so the same pair can be removed later without keeping a handle.
// Subscribers may be added or removed while the event is being raised: one
// removed during a dispatch is not called afterwards in it, and one added
// during a dispatch is first called by the next one.
//
// Cards subscribe and unsubscribe dozens of times when they are dealt or
// leave, so a member subscriber costs one allocation and no string: the
// method is kept as its bytes and called through a plain function pointer,
// and raising walks the list in place instead of copying it.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace QuillFrameWork {

template <typename... Args>
class Event {
public:
    Event() = default;
    // A copy has its own subscribers (the same ones, from then on apart).
    Event(const Event& other) { copyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            entries_.clear();
            copyFrom(other);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <typename T>
    void add(T* object, void (T::*method)(Args...)) {
        addMember(object, method, &callMember<T, void (T::*)(Args...)>);
    }
    template <typename T>
    void add(const T* object, void (T::*method)(Args...) const) {
        addMember(object, method, &callMember<const T, void (T::*)(Args...) const>);
    }
    template <typename T>
    void remove(T* object, void (T::*method)(Args...)) { removeEntry(object, keyOf(method)); }
    template <typename T>
    void remove(const T* object, void (T::*method)(Args...) const) { removeEntry(object, keyOf(method)); }

    // A free callback owned by `owner`; removeAll(owner) drops it.
    void add(const void* owner, std::function<void(Args...)> callback) {
        auto entry = std::make_unique<Entry>();
        entry->object = owner;
        entry->callback = std::move(callback);
        entries_.push_back(std::move(entry));
    }
    void removeAll(const void* owner) {
        for (auto& e : entries_)
            if (e->object == owner) e->alive = false;
        compact();
    }
    template <typename T>
    bool contains(T* object, void (T::*method)(Args...)) const { return find(object, keyOf(method)) != nullptr; }

    void invoke(Args... args) {
        // While raising, entries are only added at the end and never
        // dropped, so the first `count` stay where they are.
        Dispatch dispatch(*this);
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry* e = entries_[i].get();
            if (!e->alive) continue;
            if (e->call) {
                e->call(*e, args...);
            } else {
                e->callback(args...);
            }
        }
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
    // A member function pointer's bytes and its type (free callbacks have none).
    static constexpr size_t kMethodBytes = 3 * sizeof(void*);
    struct MethodKey {
        const std::type_info* type = nullptr;
        std::array<unsigned char, kMethodBytes> bytes{};
        bool operator==(const MethodKey& other) const {
            if (bytes != other.bytes) return false;
            if (type == other.type) return true;
            return type && other.type && *type == *other.type;
        }
    };
    struct Entry;
    using Call = void (*)(const Entry&, Args...);
    struct Entry {
        const void* object = nullptr;
        MethodKey method;
        Call call = nullptr;                     // a member subscriber
        std::function<void(Args...)> callback;   // a free one
        bool alive = true;
    };
    struct Dispatch {
        explicit Dispatch(Event& e) : event(e) { ++event.depth_; }
        ~Dispatch() {
            --event.depth_;
            event.compact();
        }
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;
        Event& event;
    };

    template <typename M>
    static MethodKey keyOf(M method) {
        static_assert(sizeof(M) <= kMethodBytes, "member function pointer larger than expected");
        MethodKey key;
        key.type = &typeid(M);
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }
    template <typename T, typename M>
    static void callMember(const Entry& entry, Args... args) {
        M method;
        std::memcpy(&method, entry.method.bytes.data(), sizeof(M));
        T* object = static_cast<T*>(const_cast<void*>(entry.object));
        (object->*method)(std::forward<Args>(args)...);
    }
    template <typename T, typename M>
    void addMember(T* object, M method, Call call) {
        MethodKey key = keyOf(method);
        if (find(object, key)) return;
        auto entry = std::make_unique<Entry>();
        entry->object = object;
        entry->method = key;
        entry->call = call;
        entries_.push_back(std::move(entry));
    }

    Entry* find(const void* object, const MethodKey& method) const {
        for (auto& e : entries_)
            if (e->alive && e->object == object && e->call && e->method == method) return e.get();
        return nullptr;
    }
    void removeEntry(const void* object, const MethodKey& method) {
        if (Entry* e = find(object, method)) e->alive = false;
        compact();
    }
    void compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
    }
    void copyFrom(const Event& other) {
        for (auto& e : other.entries_)
            if (e->alive) entries_.push_back(std::make_unique<Entry>(*e));
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
};

} // namespace QuillFrameWork
