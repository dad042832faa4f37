#pragma once
// Events of the account service that reach the game's handler. The bridge
// handles 0 (login succeeded), 1 (login failed), 2 (login cancelled),
// 6 (initialised) and 7 (initialisation failed) itself.
#include <string>

namespace QuillFrameWork {

enum class NimbusCallbackType {
    LogoutSucceed = 3,
    SwitchAccount = 4,
    AgreeProtocol = 5,
    InterruptByRealName = 8,
    UserStateChangeCodeBindSuccess = 9,
    UserStateChangeCodeUnBindSuccess = 10,
};

// The event type's name ("SwitchAccount"), else its number as text.
std::string callbackTypeName(int type);

// The event types the bridge handles itself.
namespace NimbusEvent {
constexpr int LoginSucceeded = 0;
constexpr int LoginFailed = 1;
constexpr int LoginCancelled = 2;
constexpr int Initialised = 6;
constexpr int InitFailed = 7;
} // namespace NimbusEvent

} // namespace QuillFrameWork
