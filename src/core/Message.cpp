/*
 * Stores the payload by key and passes the message itself, not a copy, to the hub, so a listener's
 * changes reach later listeners and the sender.
 */
#include "core/Message.h"

#include "core/MessageCenter.h"

namespace QuillFrameWork {

const Value& Message::operator[](const std::string& key) const {
    static const Value none;
    // Uses find because the map's own operator[] would insert the missing key.
    auto it = dicDatas.find(key);
    return it == dicDatas.end() ? none : it->second;
}

void Message::Add(const std::string& key, Value value) { dicDatas[key] = std::move(value); }

void Message::Remove(const std::string& key) { dicDatas.erase(key); }

void Message::Send() { MessageCenter::Instance().SendMessage(*this); }

} // namespace QuillFrameWork
