#pragma once
// The account manager over the account bridge (NimbusCommon, NimbusAccount).
// Every frame it hands the bridge's waiting answers to their callbacks. A
// service that does not answer its start or a login within the settings'
// time-out counts as failed, so the game shows its failure window instead
// of waiting for good.
#include "platform/ChannelManager.h"
#include "platform/LumenLoginObject.h"

#include <memory>

namespace QuillFrameWork {

class ChannelManagerImpl : public ChannelManager {
public:
    static constexpr const char* ObjectName = "GameChannel";

    std::optional<std::vector<std::string>> GetSupportedThirdType() override;
    void InitAccountSDK() override;
    void InitAccountSDKSuccess() override;
    void InitAccountSDKFail() override;
    bool Login(int platform) override;
    void OnLoginSuccessful(const std::string& param) override;
    void OnLoginFail(const std::string& param) override;
    int getAgeRange() override { return 18; }
    bool checkIsInitialized() override { return true; }
    bool checkIsLoginIn() override { return loginState == ChannelSkdLoginState::Success; }
    void EnterGame() override;
    void LeaveGame() override;

    // The service's events that reach the game.
    void onServiceEvent(int type, const std::string& message);

protected:
    void update(float dt) override;

private:
    void watchTimeouts(float realDt);

    std::unique_ptr<LumenLoginObject> login_;
    float timeout_ = 0.f;
    float initWaited_ = 0.f;
    float loginWaited_ = 0.f;
    bool waitingForLogin_ = false;
};

} // namespace QuillFrameWork
