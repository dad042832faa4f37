#pragma once
// Whatever answers the engine bridge's commands: on a phone the publisher's
// native account service; on the desktop our OfflineAccountService; in tests
// a scripted fake. It may answer at any time, even inside send(): the
// bridge holds every answer back until its next dispatch on the main thread.
#include "platform/BridgeCommand.h"
#include "platform/BridgeResult.h"

#include <functional>
#include <string>

namespace QuillFrameWork {

class NativeSide {
public:
    // Hands one answer back; a command that expects answers keeps its
    // answer function for as long as it wants (the event channel does).
    using Answer = std::function<void(const BridgeResult&)>;

    virtual ~NativeSide() = default;
    // A service is registered under the native class names that serve it
    // before its first command.
    virtual void registerService(const std::string& service, const std::string& interfaceName,
                                 const std::string& implementationName) = 0;
    // `answer` is empty for a one-time command.
    virtual void send(const BridgeCommand& command, Answer answer) = 0;
};

} // namespace QuillFrameWork
