/*
 * Completes initialisation and login within the call itself, so the next poll already sees
 * success.
 */
#include "game/InstantAccountService.h"

namespace QuillFrameWork {

void InstantAccountService::InitAccountSDK() {
    ++initCalls;
    initState_ = ChannelSkdInitState::Success;
}

void InstantAccountService::Login(int) {
    ++loginCalls;
    loginState_ = ChannelSkdLoginState::Success;
}

} // namespace QuillFrameWork
