#pragma once
// The account service while the game has no publisher login: it starts and
// logs in at once. It counts what it was told, so a check can read it.
#include "game/IAccountService.h"

namespace QuillFrameWork {

class InstantAccountService : public IAccountService {
public:
    void InitAccountSDK() override;
    void Login(int type) override;
    bool checkIsLoginIn() const override { return loginState_ == ChannelSkdLoginState::Success; }
    void EnterGame() override { ++enterGameCalls; }
    void LeaveGame() override { ++leaveGameCalls; }
    ChannelSkdInitState initState() const override { return initState_; }
    ChannelSkdLoginState loginState() const override { return loginState_; }

    int initCalls = 0;
    int loginCalls = 0;
    int enterGameCalls = 0;
    int leaveGameCalls = 0;

private:
    ChannelSkdInitState initState_ = ChannelSkdInitState::None;
    ChannelSkdLoginState loginState_ = ChannelSkdLoginState::None;
};

} // namespace QuillFrameWork
