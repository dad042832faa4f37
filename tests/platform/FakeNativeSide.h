#pragma once
// A scripted native side for the account bridge: it records every command
// and answers only when the test says so, like a service on another thread.
#include "platform/NativeSide.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace QuillTest {

class FakeNativeSide : public QuillFrameWork::NativeSide {
public:
    struct Sent {
        QuillFrameWork::BridgeCommand command;
        Answer answer;
    };
    struct Registration {
        std::string service, interfaceName, implementationName;
    };

    std::vector<Sent> sent;
    std::vector<Registration> registrations;

    void registerService(const std::string& service, const std::string& interfaceName,
                         const std::string& implementationName) override {
        registrations.push_back({service, interfaceName, implementationName});
    }
    void send(const QuillFrameWork::BridgeCommand& command, Answer answer) override {
        sent.push_back({command, std::move(answer)});
    }

    int count(const std::string& method) const {
        int n = 0;
        for (const Sent& s : sent) n += s.command.method == method;
        return n;
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const Sent& s : sent) out.push_back(s.command.method);
        return out;
    }
    const Sent* last(const std::string& method) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->command.method == method) return &*it;
        return nullptr;
    }
    // Answers the last command of that method; false when there is none.
    bool answer(const std::string& method, const QuillFrameWork::BridgeResult& result) const {
        const Sent* s = last(method);
        if (!s || !s->answer) return false;
        s->answer(result);
        return true;
    }
    bool answerContent(const std::string& method, const nlohmann::json& content) const {
        return answer(method, {QuillFrameWork::BridgeResult::SuccessCode, "", content.dump()});
    }
    // One event on the channel "setCallback" opened.
    bool emit(int type, const nlohmann::json* result = nullptr, const std::string& errorMsg = "") const {
        nlohmann::json event = {{"type", type}, {"errorMsg", errorMsg}};
        if (result) event["result"] = *result;
        return answerContent("setCallback", event);
    }
};

} // namespace QuillTest
