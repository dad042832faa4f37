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
};

} // namespace QuillFrameWork
