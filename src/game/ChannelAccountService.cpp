/*
 * Forwards the account calls to the ChannelManager, fetched anew for each one so that no stale
 * pointer is kept. Without a manager the commands do nothing and the login check answers false;
 * the two states are static members and need no instance.
 */
#include "game/ChannelAccountService.h"

#include "core/Debuger.h"
#include "platform/ChannelManager.h"

namespace QuillFrameWork {

namespace {
// The manager, or none (logged once) after it was destroyed.
ChannelManager* manager() {
    ChannelManager* m = ChannelManager::Instance();
    static bool warned = false;
    if (!m && !warned) Debuger::LogWarning("the account manager is gone; the login cannot go on");
    // Stays set for the rest of the process, so repeated polling logs one line.
    warned = warned || !m;
    return m;
}
} // namespace

void ChannelAccountService::InitAccountSDK() {
    if (ChannelManager* m = manager()) m->InitAccountSDK();
}

void ChannelAccountService::Login(int type) {
    if (ChannelManager* m = manager()) m->Login(type);
}

bool ChannelAccountService::checkIsLoginIn() const {
    ChannelManager* m = manager();
    return m && m->checkIsLoginIn();
}

void ChannelAccountService::EnterGame() {
    if (ChannelManager* m = manager()) m->EnterGame();
}

void ChannelAccountService::LeaveGame() {
    if (ChannelManager* m = manager()) m->LeaveGame();
}

ChannelSkdInitState ChannelAccountService::initState() const { return ChannelManager::initState; }
ChannelSkdLoginState ChannelAccountService::loginState() const { return ChannelManager::loginState; }

} // namespace QuillFrameWork
