#pragma once
// The publish-subscribe hub: a message is handed at once, in order, to every
// listener registered under its name. Dispatch walks the list by index and
// reads its length before each step, so a listener added at the end is
// reached in the same dispatch, and a listener that removes itself makes the
// one right after it miss this message (it slides into the removed place).
#include "core/Message.h"
#include "core/MessageEvent.h"
#include "core/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {

class MessageCenter : public Singleton<MessageCenter> {
public:
    MessageCenter() = default;

    // Appends the listener unless the name's list already holds it.
    void AddListener(std::string_view name, const MessageEvent& listener);
    // Removes the listener; a name left without listeners is forgotten.
    void RemoveListener(std::string_view name, const MessageEvent& listener);
    void RemoveAllListener();

    void SendMessage(Message& message);
    void SendMessage(std::string_view name, Value sender);
    void SendMessage(std::string_view name, Value sender, Value content);
    void DoMessageDispatcher(Message& message);

    size_t listenerCount(std::string_view name) const;
    bool hasListener(std::string_view name, const MessageEvent& listener) const;

private:
    using ListenerList = std::vector<MessageEvent>;
    // Lists are shared so that a dispatch keeps walking the list it started
    // with even if the name is forgotten meanwhile.
    std::map<std::string, std::shared_ptr<ListenerList>, std::less<>> dicMessageEvents;
};

} // namespace QuillFrameWork
