/*
 * Keeps one shared listener list per message name and calls the listeners synchronously, so a send
 * returns only after they have run. The list is created by the first AddListener for a name and
 * dropped with its last listener. A name nobody listens to is simply ignored.
 */
#include "core/MessageCenter.h"

#include <algorithm>

namespace QuillFrameWork {

void MessageCenter::AddListener(std::string_view name, const MessageEvent& listener) {
    auto it = dicMessageEvents.find(name);
    if (it == dicMessageEvents.end())
        it = dicMessageEvents.emplace(std::string(name), std::make_shared<ListenerList>()).first;
    auto& list = *it->second;
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void MessageCenter::RemoveListener(std::string_view name, const MessageEvent& listener) {
    auto it = dicMessageEvents.find(name);
    if (it == dicMessageEvents.end()) return;
    auto& list = *it->second;
    auto found = std::find(list.begin(), list.end(), listener);
    if (found == list.end()) return;
    list.erase(found);
    // If this happens during a dispatch of the same name, a listener added afterwards goes into a
    // new list, which the running dispatch does not visit.
    if (list.empty()) dicMessageEvents.erase(it);
}

// Drops the map's hold on the lists without emptying them, so a dispatch already running still
// calls its remaining listeners.
void MessageCenter::RemoveAllListener() { dicMessageEvents.clear(); }

void MessageCenter::SendMessage(Message& message) { DoMessageDispatcher(message); }

void MessageCenter::SendMessage(std::string_view name, Value sender) {
    // The message lives only for this call, so a listener must not keep a reference to it.
    Message message(name, std::move(sender));
    DoMessageDispatcher(message);
}

void MessageCenter::SendMessage(std::string_view name, Value sender, Value content) {
    Message message(name, std::move(sender), std::move(content));
    DoMessageDispatcher(message);
}

void MessageCenter::DoMessageDispatcher(Message& message) {
    // The name is looked up once; a listener that changes Name does not redirect the dispatch.
    auto it = dicMessageEvents.find(message.Name);
    if (it == dicMessageEvents.end()) return;
    std::shared_ptr<ListenerList> list = it->second;
    for (size_t i = 0; i < list->size(); ++i) {
        // The copy also matters when a listener adds another, since growing the vector can move
        // its elements.
        MessageEvent listener = (*list)[i];  // the listener may remove itself while it runs
        if (listener) listener(message);
    }
}

size_t MessageCenter::listenerCount(std::string_view name) const {
    auto it = dicMessageEvents.find(name);
    return it == dicMessageEvents.end() ? 0 : it->second->size();
}

bool MessageCenter::hasListener(std::string_view name, const MessageEvent& listener) const {
    auto it = dicMessageEvents.find(name);
    if (it == dicMessageEvents.end()) return false;
    auto& list = *it->second;
    return std::find(list.begin(), list.end(), listener) != list.end();
}

} // namespace QuillFrameWork
