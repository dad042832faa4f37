#include "game/GameStartServices.h"

#include "game/InstantAccountService.h"
#include "presentation/QuietScreenEffects.h"
#include "game/SavedLevelStartScreen.h"

namespace QuillFrameWork {

namespace {
std::unique_ptr<IAccountService>& accountSlot() {
    static std::unique_ptr<IAccountService> service;
    return service;
}
std::unique_ptr<IScreenEffects>& effectsSlot() {
    static std::unique_ptr<IScreenEffects> service;
    return service;
}
std::unique_ptr<IStartScreen>& startSlot() {
    static std::unique_ptr<IStartScreen> service;
    return service;
}
} // namespace

IAccountService& GameStartServices::account() {
    if (!accountSlot()) accountSlot() = std::make_unique<InstantAccountService>();
    return *accountSlot();
}

IScreenEffects& GameStartServices::screenEffects() {
    if (!effectsSlot()) effectsSlot() = std::make_unique<QuietScreenEffects>();
    return *effectsSlot();
}

IStartScreen& GameStartServices::startScreen() {
    if (!startSlot()) startSlot() = std::make_unique<SavedLevelStartScreen>();
    return *startSlot();
}

void GameStartServices::setAccount(std::unique_ptr<IAccountService> service) { accountSlot() = std::move(service); }
void GameStartServices::setScreenEffects(std::unique_ptr<IScreenEffects> service) {
    effectsSlot() = std::move(service);
}
void GameStartServices::setStartScreen(std::unique_ptr<IStartScreen> service) { startSlot() = std::move(service); }

void GameStartServices::resetToDefaults() {
    accountSlot().reset();
    effectsSlot().reset();
    startSlot().reset();
}

} // namespace QuillFrameWork
