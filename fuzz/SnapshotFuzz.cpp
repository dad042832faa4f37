// The stored "battleProgress" module: parsed, read into the handler, its
// cards rebuilt as records, written back and read again.
#include "FuzzMain.h"

#include "data/DataUtils.h"
#include "data/SaveClassRegistration.h"
#include "data/handlers/BattleProcessDataHandler.h"

using namespace QuillFrameWork;

// Takes a battle snapshot through a full round trip: text to handler, handler to text, and that
// text into a second handler. The save classes are registered once, before the first input. Only
// the number of progress records is compared at the end, not their contents.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debuger::setLevel(LogLevel::Off);
    registerSaveClasses(DataUtils::Instance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool ok = false;
    Value parsed = Value::fromJson(std::string(fuzzText(data, size)), &ok);
    // Null both for text that fails to parse and for JSON that is not an object; neither counts as
    // a failure.
    const ValueMap* map = ok ? parsed.asMap() : nullptr;
    if (!map) return 0;
    BattleProcessDataHandler handler;
    handler.reloadData(map);
    for (auto& [slot, record] : handler.progressDatas) record->getCacheDataList();
    std::string written = Value(handler.toCache()).toJson();
    Value again = Value::fromJson(written, &ok);
    if (!ok || !again.asMap()) __builtin_trap();
    BattleProcessDataHandler reread;
    reread.reloadData(again.asMap());
    if (reread.progressDatas.size() != handler.progressDatas.size()) __builtin_trap();
    return 0;
}
