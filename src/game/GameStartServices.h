#pragma once
// The services the game flow reaches beyond its own Parts: the account
// service, the screen-effect manager and the start screen. Each starts as a
// stand-in (instant login, quiet effects, the saved level entered at once);
// the login, screen-effect and start-screen code install theirs once at
// start, and GameStart never changes for it:
//
//     GameStartServices::setAccount(std::make_unique<ChannelAccountService>());
//
// They live outside the flow controller, so their states survive the
// reload of a language change.
#include "game/IAccountService.h"
#include "presentation/IScreenEffects.h"
#include "game/IStartScreen.h"

#include <memory>

namespace QuillFrameWork {

class GameStartServices {
public:
    static IAccountService& account();
    static IScreenEffects& screenEffects();
    static IStartScreen& startScreen();

    // None puts the stand-in back.
    static void setAccount(std::unique_ptr<IAccountService> service);
    static void setScreenEffects(std::unique_ptr<IScreenEffects> service);
    static void setStartScreen(std::unique_ptr<IStartScreen> service);
    // Fresh stand-ins for all three (tests, a new headless session).
    static void resetToDefaults();
};

} // namespace QuillFrameWork
