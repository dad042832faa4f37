#pragma once
// Makes the pop-up windows known by name: the window classes as components
// ("PopupUI", "PopupUI_ChoiceCard", "PopupUI_Debug", "BlackMask", named as
// their window kinds) and "UIbarFollowGO"; safe to call more than once.
// The debug console's list entry "TestAddCardBtnNode" goes into the class
// registry; call that one once at start (a second call throws).
namespace QuillFrameWork {
class DataUtils;

void registerPopupWindows();
void registerPopupClasses(DataUtils& utils);

} // namespace QuillFrameWork
