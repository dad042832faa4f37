#pragma once
// The account manager: the game's one door to the publisher's account
// service. It lives on the persistent object "GameChannel" and turns the
// service's answers into two states the game flow polls, initState and
// loginState; all its fields are static, so they survive a scene reload.
// ChannelManagerImpl does the work; this base says what a platform lacks.
#include "core/GameVocabulary.h"
#include "host/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace QuillFrameWork {

class ChannelManager : public QuillHost::Component {
public:
    static std::string versionName;
    static std::string logText;
    static std::string userId;
    // The key id of the user's access token; memory only, never logged.
    static std::string userTokenKid;
    static ChannelSkdInitState initState;
    static ChannelSkdLoginState loginState;
    static ChannelManager* m_instance;
    static bool m_destroyed;

    // The live manager, made on first use on the host's persistent scene;
    // none once it was destroyed (or without a host).
    static ChannelManager* Instance();
    // Back to before the first manager (tests, a new headless session); a
    // manager still alive is no longer the live one.
    static void forget();

    virtual std::optional<std::vector<std::string>> GetSupportedThirdType();
    virtual void InitAccountSDK();
    virtual void InitAccountSDKSuccess();
    virtual void InitAccountSDKFail();
    virtual bool Login(int platform);
    virtual void OnLoginSuccessful(const std::string& param);
    virtual void OnLoginFail(const std::string& param);
    virtual int getAgeRange();
    virtual bool checkIsInitialized();
    virtual bool checkIsLoginIn();
    virtual void EnterGame();
    virtual void LeaveGame();

    void ExitGame() { LeaveGame(); }
    // The player accepted the user agreement and privacy policy.
    void AcceptAgreement();
    static void NotSupported(const std::string& feature = "");

protected:
    void onDestroy() override;
};

} // namespace QuillFrameWork
