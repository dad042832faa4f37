#pragma once
// Makes the window framework's components known to templates by name
// ("EventTriggerListener", "ScrollCircle"). Screens register their own
// window classes under their kind's name (UIPath::GetUIScript). Safe to
// call more than once.
namespace QuillFrameWork {
void registerUIComponents();
}
