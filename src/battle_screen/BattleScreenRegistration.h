#pragma once
// Makes the battle screen's windows known by name: "FightUI" and the pop-ups
// that show cards ("PopupUI_ChoiceCard", "PopupUI_Debug", named as their
// window kinds) as components; safe to call more than once. The class
// registry gets "CardDisplayObject" (the pop-ups make their card displays by
// name) and the debug console's list entry "TestAddCardBtnNode"; call that
// one once at start (a second call throws).
namespace QuillFrameWork {
class DataUtils;
}

void registerBattleScreenWindows();
// Makes "CardDisplayObject" known to the class registry; safe to call more
// than once.
void registerCardViewClasses();
void registerBattleScreenClasses(QuillFrameWork::DataUtils& utils);
