#pragma once
// Registers the battle's classes made by name: the card kinds
// (CardParaObject's class names) and the exclusive-work item.
namespace QuillFrameWork {
class DataUtils;
}

void registerBattleClasses(QuillFrameWork::DataUtils& utils);
