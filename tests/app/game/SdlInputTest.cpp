/*
 * Checks how SDL's key, mouse and gamepad codes become the game's own, and how SDL events reach
 * Input. The code tables are called directly. The event tests fill in SDL_Event values by hand,
 * pass them to a handler and query Input only after beginFrame, so the order is event, frame,
 * question.
 */
#include "host/Input.h"
#include "host/sdl/SdlGamepads.h"
#include "host/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace QuillHost;

TEST(SdlInputTest, KeysAndButtonsMapToTheGamesNames) {
    struct Case {
        int sdl;
        KeyCode ours;
    } keys[] = {{SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},
                {SDLK_9, KeyCode::Alpha9},      {SDLK_F12, KeyCode::F12},      {SDLK_RETURN, KeyCode::Return},
                {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_UP, KeyCode::UpArrow},
                {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_BACKQUOTE, KeyCode::BackQuote}, {SDLK_CAPSLOCK, KeyCode::None}};
    for (const Case& c : keys) EXPECT_EQ(SdlInput::keyCodeOf(c.sdl), c.ours) << SDL_GetKeyName(c.sdl);
    EXPECT_EQ(SdlInput::mouseButtonOf(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(SdlInput::mouseButtonOf(SDL_BUTTON_RIGHT), 1);
    // SDL counts mouse buttons from 1 and has right at 3, so the numbers cannot be passed through;
    // -1 marks a button with no counterpart.
    EXPECT_EQ(SdlInput::mouseButtonOf(SDL_BUTTON_X1), -1);
    EXPECT_EQ(SdlGamepads::buttonOf(SDL_CONTROLLER_BUTTON_A), GamepadButton::A);
    EXPECT_EQ(SdlGamepads::buttonOf(SDL_CONTROLLER_BUTTON_DPAD_LEFT), GamepadButton::DpadLeft);
    EXPECT_EQ(SdlGamepads::buttonOf(SDL_CONTROLLER_BUTTON_MISC1), -1);
    EXPECT_EQ(SdlGamepads::axisOf(SDL_CONTROLLER_AXIS_LEFTY), int(GamepadAxis::LeftY));
}

TEST(SdlInputTest, GamePadEventsDriveTheNamedButtonsAndAxes) {
    Input input;
    SdlGamepads pads;
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_TRUE(pads.handle(b, input));
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's Y axis grows downwards while "Vertical" grows upwards, so the sign flips. Dividing by
    // 32767 alone would give 1.00003, which the check for 1 rejects.
    a.caxis.value = -32768; // stick fully up
    pads.handle(a, input);
    input.beginFrame(1.f / 60.f);
    // Nothing is bound here: a fresh Input already ties "Yes" to A and "Vertical" to the left
    // stick.
    EXPECT_TRUE(input.getButtonDown("Yes"));
    EXPECT_FLOAT_EQ(input.getAxisRaw("Vertical"), 1.f);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.handle(key, input));
}

TEST(SdlInputTest, RepeatedKeysAreNotNewPresses) {
    Input input;
    auto mapper = [](float x, float y) { return Vector2{x, y}; };
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_SPACE;
    SdlInput::handle(down, input, mapper);
    input.beginFrame(0.016f);
    EXPECT_TRUE(input.getKeyDown(KeyCode::Space));
    // SDL marks the key-downs it sends while a key is held. Such an event must leave the key held
    // without making a second press.
    down.key.repeat = 1;
    SdlInput::handle(down, input, mapper);
    input.beginFrame(0.016f);
    EXPECT_FALSE(input.getKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.getKey(KeyCode::Space));
}
