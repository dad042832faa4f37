#pragma once
// Makes the generic pop-up windows known by name as components ("PopupUI",
// "BlackMask", named as their window kinds) and "UIbarFollowGO"; safe to
// call more than once.
namespace QuillFrameWork {

void registerPopupWindows();

} // namespace QuillFrameWork
