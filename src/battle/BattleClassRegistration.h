#pragma once
// Registers the table's own classes made by name (the exclusive-work item).
// The card kinds, live-number classes and buffs are registered by
// registerCardClasses.
namespace QuillFrameWork {
class DataUtils;
}

void registerBattleClasses(QuillFrameWork::DataUtils& utils);
