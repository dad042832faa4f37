/*
 * Frames log messages with a header and puts the user and device ids into error lines. Both ids
 * sit in function-local statics shared by all callers. An error logged before the device id is
 * known is written from the callback of the request for it.
 */
#include "platform/NimbusTool.h"

#include "core/Debuger.h"
#include "platform/NimbusCommonImpl.h"

#include <optional>

namespace QuillFrameWork {

namespace {
std::string& userIdSlot() {
    static std::string id;
    return id;
}
std::optional<std::string>& deviceIdSlot() {
    static std::optional<std::string> did;
    return did;
}

// With didKnown false, the last argument is the failure text and goes after the message.
void writeError(const std::string& msg, bool didKnown, const std::string& didOrFailure) {
    std::string line(NimbusTool::ErrorHeader);
    if (didKnown) line += "userId:【" + userIdSlot() + "】,device did:【" + didOrFailure + "】。" + msg;
    else line += "userId:【" + userIdSlot() + "】" + msg + didOrFailure;
    Debuger::LogError(line);
}
} // namespace

void NimbusTool::Log(std::string_view msg) {
    Debuger::Log(std::string(LogHeader) + std::string(msg) + "\n\n");
}

void NimbusTool::LogError(std::string_view msg) {
    if (deviceIdSlot()) {
        writeError(std::string(msg), true, *deviceIdSlot());
        return;
    }
    // The text is copied because the view may no longer be valid when the answer comes.
    NimbusCommonImpl::Instance().requestDid([text = std::string(msg)](bool ok, const std::string& value) {
        // A failure is not kept, so the next error asks again.
        if (ok) deviceIdSlot() = value;
        writeError(text, ok, value);
    });
}

void NimbusTool::setUserId(std::string id) { userIdSlot() = std::move(id); }
const std::string& NimbusTool::userId() { return userIdSlot(); }

void NimbusTool::reset() {
    userIdSlot().clear();
    deviceIdSlot().reset();
}

} // namespace QuillFrameWork
