#pragma once
// The account bridge's log lines, framed so they stand out in the log. An
// error line names the user id and the device id; it is written once the
// device id is known (asked for on the first error, then kept).
// Never pass a token, a mac key or a client token in a message.
#include <string>
#include <string_view>

namespace QuillFrameWork {

class NimbusTool {
public:
    static void Log(std::string_view msg);
    static void LogError(std::string_view msg);

    // The user id named in error lines ("" until a login).
    static void setUserId(std::string id);
    static const std::string& userId();
    // Back to a fresh start (tests).
    static void reset();

    static constexpr std::string_view LogHeader = "\n------------------ NimbusSDK打印信息 ------------------\n";
    static constexpr std::string_view ErrorHeader = "\n------------------ NimbusSDK报错 ------------------\n";
};

} // namespace QuillFrameWork
