#pragma once
// A message listener. Two listeners are the same when they call the same
// method on the same object, so a listener built anew finds the registered
// one again:
//
//     center.AddListener(MessageType::QuitFight, MessageEvent(this, &FightUI::onQuitFight));
//     center.RemoveListener(MessageType::QuitFight, MessageEvent(this, &FightUI::onQuitFight));
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>

namespace QuillFrameWork {

class Message;

class MessageEvent {
public:
    MessageEvent() = default;
    template <class T>
    MessageEvent(T* object, void (T::*method)(Message&))
        : object_(object), method_(keyOf(method)), call_([object, method](Message& m) { (object->*method)(m); }) {}
    template <class T>
    MessageEvent(T* object, void (T::*method)(const Message&))
        : object_(object), method_(keyOf(method)), call_([object, method](Message& m) { (object->*method)(m); }) {}
    // A free callback known by its owner and a tag of the owner's choice.
    MessageEvent(const void* owner, std::string tag, std::function<void(Message&)> callback)
        : object_(owner), method_("tag:" + std::move(tag)), call_(std::move(callback)) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(Message& message) const { call_(message); }
    bool operator==(const MessageEvent& other) const {
        return object_ == other.object_ && method_ == other.method_;
    }
    const void* object() const { return object_; }

private:
    template <class M>
    static std::string keyOf(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return std::string(typeid(M).name()) + key;
    }

    const void* object_ = nullptr;
    std::string method_;
    std::function<void(Message&)> call_;
};

} // namespace QuillFrameWork
