/*
 * Holds the services the game flow uses behind static accessors. The account service and the start
 * screen sit in local slots that are filled with a default on first use, while screen effects are
 * delegated to ScreenEffects. Setting or resetting a slot destroys its former service, so
 * references obtained earlier must not be kept.
 */
#include "game/GameStartServices.h"

#include "game/InstantAccountService.h"
#include "presentation/ScreenEffects.h"
#include "game/SavedLevelStartScreen.h"

namespace QuillFrameWork {

namespace {
std::unique_ptr<IAccountService>& accountSlot() {
    static std::unique_ptr<IAccountService> service;
    return service;
}
std::unique_ptr<IStartScreen>& startSlot() {
    static std::unique_ptr<IStartScreen> service;
    return service;
}
} // namespace

IAccountService& GameStartServices::account() {
    // An empty slot, whether never set or set to null, gets a fresh default here.
    if (!accountSlot()) accountSlot() = std::make_unique<InstantAccountService>();
    return *accountSlot();
}

IScreenEffects& GameStartServices::screenEffects() { return ScreenEffects::current(); }

IStartScreen& GameStartServices::startScreen() {
    if (!startSlot()) startSlot() = std::make_unique<SavedLevelStartScreen>();
    return *startSlot();
}

void GameStartServices::setAccount(std::unique_ptr<IAccountService> service) { accountSlot() = std::move(service); }
void GameStartServices::setScreenEffects(std::unique_ptr<IScreenEffects> service) {
    ScreenEffects::install(std::move(service));
}
void GameStartServices::setStartScreen(std::unique_ptr<IStartScreen> service) { startSlot() = std::move(service); }

void GameStartServices::resetToDefaults() {
    accountSlot().reset();
    ScreenEffects::install(nullptr);
    startSlot().reset();
}

} // namespace QuillFrameWork
