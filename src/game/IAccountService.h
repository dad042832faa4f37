#pragma once
// What the game flow asks of the publisher's account service: start it,
// log in, and tell it when play resumes or pauses. Answers arrive later as
// the states initState() and loginState(), which the flow polls.
#include "core/GameVocabulary.h"

namespace QuillFrameWork {

class IAccountService {
public:
    virtual ~IAccountService() = default;

    // Starts the service's initialisation; does nothing once it succeeded.
    virtual void InitAccountSDK() = 0;
    // Starts a login of the given kind (0: the platform's usual one).
    virtual void Login(int type) = 0;
    // True exactly when loginState() is Success.
    virtual bool checkIsLoginIn() const = 0;
    virtual void EnterGame() = 0;
    virtual void LeaveGame() = 0;

    virtual ChannelSkdInitState initState() const = 0;
    virtual ChannelSkdLoginState loginState() const = 0;
};

} // namespace QuillFrameWork
