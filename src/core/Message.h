#pragma once
// A named message with named payload values, sent through the MessageCenter.
#include "core/Value.h"

#include <string>
#include <string_view>

namespace QuillFrameWork {

class Message {
public:
    Message(std::string_view name, Value sender, Value content = {})
        : Name(name), Sender(std::move(sender)), Content(std::move(content)) {}

    std::string Name;
    Value Sender;
    Value Content;  // optional main payload

    // The payload value under the key; none if it was never written.
    const Value& operator[](const std::string& key) const;
    // Sets or replaces the payload value under the key.
    void Add(const std::string& key, Value value);
    void Remove(const std::string& key);
    bool Contains(const std::string& key) const { return dicDatas.count(key) > 0; }
    const ValueMap& datas() const { return dicDatas; }

    // Dispatches this message through MessageCenter at once.
    void Send();

private:
    ValueMap dicDatas;
};

} // namespace QuillFrameWork
