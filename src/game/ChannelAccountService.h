#pragma once
// The game flow's account service over the account manager (ChannelManager):
// what GameStart asks goes to the manager, and the states it polls are the
// manager's. Installed by the desktop game at start-up; tests and the
// headless runner keep the instant stand-in.
#include "game/IAccountService.h"

namespace QuillFrameWork {

class ChannelAccountService : public IAccountService {
public:
    void InitAccountSDK() override;
    void Login(int type) override;
    bool checkIsLoginIn() const override;
    void EnterGame() override;
    void LeaveGame() override;
    ChannelSkdInitState initState() const override;
    ChannelSkdLoginState loginState() const override;
};

} // namespace QuillFrameWork
