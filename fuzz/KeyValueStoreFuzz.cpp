// The key-value store's file as the store reads it at start, and each of
// its values read as a JSON module the way the module store does.
#include "FuzzMain.h"

#include "core/Value.h"
#include "host/KeyValueStore.h"

QUILL_FUZZ_QUIET_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuillHost::KeyValueStore::Values values;
    if (!QuillHost::KeyValueStore::readStoreText(fuzzText(data, size), values)) {
        if (!values.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [key, text] : values) {
        bool ok = false;
        QuillFrameWork::Value module = QuillFrameWork::Value::fromJson(text, &ok);
        if (ok) QuillFrameWork::Value::fromJson(module.toJson(), &ok);
    }
    return 0;
}
