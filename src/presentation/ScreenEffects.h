#pragma once
// The screen-effect manager the game runs with: the quiet stand-in until the
// screen-effect code installs its own (the game flow does it through
// GameStartServices). Lives here, below the screens, so the battle screen
// reaches it without knowing the game flow.
#include "presentation/IScreenEffects.h"

#include <memory>

namespace QuillFrameWork {

class ScreenEffects {
public:
    static IScreenEffects& current();
    // None puts the stand-in back.
    static void install(std::unique_ptr<IScreenEffects> service);
};

} // namespace QuillFrameWork
