/*
 * Turns a window kind into its template path and class name; both lookups first go through
 * hasWindow, which logs and refuses None and undefined values.
 */
#include "ui/UIPath.h"

#include "core/Debuger.h"

namespace QuillFrameWork {

bool UIPath::hasWindow(EnumUIType type) {
    if (type == EnumUIType::None || !isEnumDefined(type)) {
        Debuger::LogWarning("Not Find EnumUIType! type: " + enumText(type));
        return false;
    }
    return true;
}

std::string UIPath::GetUIPath(EnumUIType type) {
    if (!hasWindow(type)) return "";
    switch (type) {
    // The template's name differs from the kind's here, while GetUIScript still gives the kind's
    // own name.
    case EnumUIType::StartUI: return std::string(FinishedPath) + "StartView";
    // The battle screen never moved to the finished folder.
    case EnumUIType::FightUI: return std::string(UIPrefabPath) + "FightUI";
    default: return FinishedPath + std::string(enumName(type));
    }
}

std::string UIPath::GetUIScript(EnumUIType type) {
    if (!hasWindow(type)) return "";
    return std::string(enumName(type));
}

} // namespace QuillFrameWork
