// The game's input script (the test hook that plays keys and clicks).
#include "FuzzMain.h"

#include "app/InputScript.h"

#include <string>

QUILL_FUZZ_QUIET_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = QuillApp::InputScript::parse(std::string(fuzzText(data, size)), "fuzz.txt", error);
    if (!script && error.empty()) __builtin_trap();
    return 0;
}
