#pragma once
// Makes the generic windows known by name as components ("PopupUI",
// "BlackMask", "SystemUI", "ConfigUI", named as their window kinds) and
// "UIbarFollowGO"; safe to call more than once.
namespace QuillFrameWork {

void registerPopupWindows();

} // namespace QuillFrameWork
