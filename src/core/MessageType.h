/*
 * Shared constants for the names under which messages are sent and listened to. MessageCenter
 * finds listeners by comparing this text exactly, so two constants with equal text would share one
 * listener list. The notes beside some of them name payload keys.
 */
#pragma once
// The message names; each text equals its own name.
#include <string_view>

namespace QuillFrameWork {

struct MessageType {
    static constexpr std::string_view PopupUIBack = "PopupUIBack";  // "choice": button 1..4
    static constexpr std::string_view CardActStateCheck = "CardActStateCheck";  // "MessageSource_IsDraging"
    static constexpr std::string_view PostProcessEvent = "PostProcessEvent";  // "PostProcessType", "Value"
    static constexpr std::string_view ShowTipText = "ShowTipText";  // "isShow", "text"
    static constexpr std::string_view QuitFight = "QuitFight";
    // The spelling "Camara" is part of the key here and in the next two names; text spelled
    // otherwise reaches different listeners.
    static constexpr std::string_view MoveCamara = "MoveCamara";  // "trs"
    static constexpr std::string_view CamaraShake = "CamaraShake";  // "rate"
    static constexpr std::string_view CamaraSizeChange = "CamaraSizeChange";
    static constexpr std::string_view SlotCardChanged = "SlotCardChanged";
    static constexpr std::string_view LockOrUnlockAction = "LockOrUnlockAction";
    static constexpr std::string_view TestAdd = "TestAdd";
    static constexpr std::string_view TestRemove = "TestRemove";
    static constexpr std::string_view TalkingUIBack = "TalkingUIBack";
    static constexpr std::string_view IsKeyboardOrGamePad = "IsKeyboardOrGamePad";
    static constexpr std::string_view AchievementCheck = "AchievementCheck";
};

} // namespace QuillFrameWork
