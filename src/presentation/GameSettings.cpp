/*
 * Forwards each call to the main data, the clock, the text scale or the save, and keeps no copy,
 * so a changed setting is seen at the next call.
 */
#include "presentation/GameSettings.h"

#include "host/Text.h"

#include "data/MainData.h"
#include "data/SaveHandle.h"
#include "data/TextLib.h"
#include "host/Host.h"

namespace QuillFrameWork {

int GameSettings::musicValue() { return MainData::Instance().configData.musicValue; }
int GameSettings::soundValue() { return MainData::Instance().configData.soundValue; }
LanguageType GameSettings::language() { return MainData::Instance().configData.language; }
bool GameSettings::isKeyboardOrGamePad() { return MainData::Instance().isKeyboardOrGamePad; }
void GameSettings::setKeyboardOrGamePad(bool keyboardAndMouse) {
    // Changes the value in memory only; nothing is saved here.
    MainData::Instance().isKeyboardOrGamePad = keyboardAndMouse;
}

void GameSettings::applyTextSize() {
    QuillHost::Text::setReadingScale(ConfigData::readingScale(MainData::Instance().configData.textSize));
}

float GameSettings::gameSpeed() { return ConfigData::speedFactor(MainData::Instance().configData.gameSpeed); }

void GameSettings::stopTime() {
    // Without a current host there is no clock to set, and the call does nothing. Stops are not
    // counted, so one restoreTime ends several of them.
    if (auto* host = QuillHost::Host::current()) host->time().setTimeScale(0.f);
}

void GameSettings::restoreTime() {
    if (auto* host = QuillHost::Host::current()) host->time().setTimeScale(gameSpeed());
}

void GameSettings::changeLanguage(LanguageType language) {
    // The order matters: the language is stored and saved before the old texts are dropped and the
    // scene loads, so whatever reads it afterwards finds the new one.
    MainData::Instance().configData.language = language;
    SaveHandle::Instance().saveSaver(SaveID::Config);
    // The texts are read again in the new language; the tables stay.
    TextLib::Instance().ReleaseCSVs();
    if (auto* host = QuillHost::Host::current()) host->loadScene("Loading");
}

} // namespace QuillFrameWork
