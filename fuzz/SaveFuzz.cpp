// A save file (Config, AutoSave, BookSave) read the way the game reads it:
// the validator, the fields, each record with its checks. Written back, a
// record must read again.
#include "FuzzMain.h"

#include "data/BookData.h"
#include "data/ConfigData.h"
#include "data/NowData.h"
#include "data/SaveHandle.h"
#include "host/DataFolder.h"

using namespace QuillFrameWork;

QUILL_FUZZ_QUIET_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzzText(data, size);
    bool usable = QuillHost::DataFolder::isJsonObject(text);
    ValueMap fields;
    if (SaveHandle::readSaveText(text, fields) != usable) __builtin_trap();
    if (!usable) return 0;
    ConfigData config;
    recordFromSavedValues(config, fields);
    config.resetInvalid(ConfigData());
    NowData now;
    recordFromSavedValues(now, fields);
    BookData book;
    recordFromSavedValues(book, fields);
    ValueMap again;
    if (!SaveHandle::readSaveText(SaveHandle::saveText(config), again)) __builtin_trap();
    return 0;
}
