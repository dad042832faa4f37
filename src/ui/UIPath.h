#pragma once
// Where each window's template lives and which class drives it. A window
// class is named as its kind ("StartUI") and made through the component
// registry, so screens register themselves under that name.
#include "core/GameVocabulary.h"

#include <string>

namespace QuillFrameWork {

class UIPath {
public:
    static constexpr const char* FinishedPath = "Prefabs/UI/Finished/";
    static constexpr const char* WaitToCheckPath = "Prefabs/UI/WaitToCheck/";
    static constexpr const char* UIPrefabPath = "Prefabs/UI/";
    // Pictures loaded while the game runs.
    static constexpr const char* PicPath = "Pic/";

    // "" (and a log line) for a kind without a window.
    static std::string GetUIPath(EnumUIType type);
    // The registered component name of the window class; "" (and a log
    // line) for a kind without a window.
    static std::string GetUIScript(EnumUIType type);

private:
    static bool hasWindow(EnumUIType type);
};

} // namespace QuillFrameWork
