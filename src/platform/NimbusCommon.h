#pragma once
// The account service's common functions, as the game calls them:
// initialisation, the event channel, version name, device id, and telling
// the service that play resumes or pauses. Answers arrive later, on the
// main thread (EngineBridge).
#include <functional>
#include <string>

namespace QuillFrameWork {

class NimbusCommon {
public:
    using InitCallback = std::function<void(bool initialised)>;
    // (event type, the event's "errorMsg")
    using EventHandler = std::function<void(int type, const std::string& message)>;
    using TextCallback = std::function<void(const std::string& text)>;

    static NimbusCommon& Instance();
    virtual ~NimbusCommon() = default;

    // The callback stays stored; the events "initialised" and "failed" call it.
    virtual void InitSDK(const std::string& clientID, int orientation, InitCallback callback) = 0;
    // Every event the bridge does not handle itself, for the rest of the run.
    virtual void SetBridgeCallBack(EventHandler callback) = 0;
    // The version name, or "GetVersionName Failed:" + the service's message.
    virtual void GetSDKVersionName(TextCallback callback) = 0;
    virtual void EnterGame() = 0;
    virtual void LeaveGame() = 0;
    virtual void ShowLoading() = 0;
    virtual void HideLoading() = 0;
    // The device id, or "getDid Failed:" + the service's message.
    virtual void GetDid(TextCallback callback) = 0;
};

} // namespace QuillFrameWork
