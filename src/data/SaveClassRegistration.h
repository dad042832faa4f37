#pragma once
// Registers the classes the saves create by name: the module handlers
// ("SystemDataHandler", "BattleProcessDataHandler") and the snapshot card
// record ("CardCacheData"). Call once at start; a second call throws.
namespace QuillFrameWork {
class DataUtils;

void registerSaveClasses(DataUtils& utils);

} // namespace QuillFrameWork
