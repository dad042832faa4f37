/*
 * Maps callback numbers and login types to fixed text, with a fallback for values that match no
 * case.
 */
#include "platform/LoginType.h"
#include "platform/NimbusCallbackType.h"

namespace QuillFrameWork {

std::string callbackTypeName(int type) {
    switch (static_cast<NimbusCallbackType>(type)) {
    case NimbusCallbackType::LogoutSucceed: return "LogoutSucceed";
    case NimbusCallbackType::SwitchAccount: return "SwitchAccount";
    case NimbusCallbackType::AgreeProtocol: return "AgreeProtocol";
    case NimbusCallbackType::InterruptByRealName: return "InterruptByRealName";
    case NimbusCallbackType::UserStateChangeCodeBindSuccess: return "UserStateChangeCodeBindSuccess";
    case NimbusCallbackType::UserStateChangeCodeUnBindSuccess: return "UserStateChangeCodeUnBindSuccess";
    }
    // A number without a named case comes back as its digits, so the caller still sees which one
    // it was.
    return std::to_string(type);
}

std::string loginTypeText(LoginType type) {
    switch (type) {
    case LoginType::Default: return "Default";
    case LoginType::Lumen: return "Lumen";
    case LoginType::Guest: return "Guest";
    }
    // Reached only by a value outside the three cases, such as one cast from an integer.
    return "Default";
}

} // namespace QuillFrameWork
