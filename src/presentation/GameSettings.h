#pragma once
// The few settings the windows and the sound read, in one place, so the
// presentation and window code do not reach into the main data everywhere.
#include "core/GameVocabulary.h"

namespace QuillFrameWork {

class GameSettings {
public:
    // 0..10 each, as the settings screen stores them.
    static int musicValue();
    static int soundValue();
    static LanguageType language();
    // True for keyboard and mouse, false for game pad.
    static bool isKeyboardOrGamePad();
    static void setKeyboardOrGamePad(bool keyboardAndMouse);

    // How fast game time runs outside a pause (1 = normal).
    static float gameSpeed();
    // A pause menu stops game time; restoreTime runs it at the chosen game
    // speed again (never just back to 1).
    static void stopTime();
    static void restoreTime();

    // Card texts, tags and dialogue drawn at the chosen text size.
    static void applyTextSize();

    // Stores the language in the settings, writes them, forgets the texts of
    // the old language and restarts the game through the scene "Loading".
    static void changeLanguage(LanguageType language);
};

} // namespace QuillFrameWork
