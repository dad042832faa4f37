#include "presentation/GameSettings.h"

#include "data/MainData.h"

namespace QuillFrameWork {

int GameSettings::musicValue() { return MainData::Instance().configData.musicValue; }
int GameSettings::soundValue() { return MainData::Instance().configData.soundValue; }
LanguageType GameSettings::language() { return MainData::Instance().configData.language; }
bool GameSettings::isKeyboardOrGamePad() { return MainData::Instance().isKeyboardOrGamePad; }
void GameSettings::setKeyboardOrGamePad(bool keyboardAndMouse) {
    MainData::Instance().isKeyboardOrGamePad = keyboardAndMouse;
}

} // namespace QuillFrameWork
