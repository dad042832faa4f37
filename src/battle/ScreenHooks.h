#pragma once
// What the card kinds ask of the battle screen beyond the table's needs: the
// next desk, an NPC's talk, the hurt screen effect, the debug text. The
// screen grows these as the level flow is written; each call here does
// nothing until the screen offers it.
#include "battle_screen/FightUI.h"

class MainCardProto;

namespace ScreenHooks {

// The level moves on to its next desk. False when the screen cannot do that yet.
template <class Screen = FightUI>
bool pushMainOrder(Screen* screen) {
    if constexpr (requires(Screen& s) { s.PushMainOrder(); }) {
        if (!screen) return false;
        screen->PushMainOrder();
        return true;
    } else {
        return false;
    }
}

// Starts the talk of an NPC card; false when nobody can hold a talk.
template <class Screen = FightUI>
bool startNpcTalk(Screen* screen, int talkingEventID, MainCardProto* view) {
    if constexpr (requires(Screen& s) { s.npcTalkingEvent(talkingEventID, view); s.isInTalking; }) {
        if (!screen || !screen->npcTalkingEvent) return false;
        screen->npcTalkingEvent(talkingEventID, view);
        return true;
    } else {
        (void)talkingEventID;
        (void)view;
        return false;
    }
}

template <class Screen = FightUI>
bool isTalking(Screen* screen) {
    if constexpr (requires(Screen& s) { bool(s.isInTalking); }) {
        return screen && screen->isInTalking;
    } else {
        return false;
    }
}

// Plays a row of the screen-effect table.
template <class Screen = FightUI>
void addPostObject(Screen* screen, int rowId) {
    if constexpr (requires(Screen& s) { s.addPostObject(rowId); }) {
        if (screen && screen->addPostObject) screen->addPostObject(rowId);
    } else {
        (void)screen;
        (void)rowId;
    }
}

template <class Screen = FightUI>
void refleshDebugText(Screen* screen) {
    if constexpr (requires(Screen& s) { s.refleshDebugText(); }) {
        if (screen && screen->refleshDebugText) screen->refleshDebugText();
    } else {
        (void)screen;
    }
}

} // namespace ScreenHooks
