#pragma once
// NimbusCommon over the engine bridge, and the event channel: the answers
// of "setCallback", one per service event. Events 0-2 end the current
// login (NimbusAccountImpl), 6 and 7 end the initialisation, 3 and 4 log
// the cloud user out; the rest go to the game's handler.
#include "platform/NimbusCommon.h"

namespace QuillFrameWork {

struct BridgeCommand;
struct BridgeResult;
struct NimbusCallbackWrapper;

class NimbusCommonImpl : public NimbusCommon {
public:
    // Created on first use (thread-safe); registers its service before its
    // first command to each native side.
    static NimbusCommonImpl& Instance();

    void InitSDK(const std::string& clientID, int orientation, InitCallback callback) override;
    void SetBridgeCallBack(EventHandler callback) override;
    void GetSDKVersionName(TextCallback callback) override;
    void EnterGame() override;
    void LeaveGame() override;
    void ShowLoading() override;
    void HideLoading() override;
    void GetDid(TextCallback callback) override;

    // The device id with whether the service gave it (for NimbusTool).
    void requestDid(std::function<void(bool ok, const std::string& value)> callback);
    // One answer of the event channel.
    void onBridgeEvent(const BridgeResult& result);
    // Forgets the kept callbacks (tests).
    void reset();

private:
    NimbusCommonImpl() = default;
    BridgeCommand command(const char* method) const;
    void sendOneTime(const char* method);
    void initialised(const NimbusCallbackWrapper& event);
    void initFailed(const std::string& message);

    InitCallback initCallback_;
    EventHandler eventHandler_;
};

} // namespace QuillFrameWork
