// A scenario script of the headless runner: any fault is an input error.
#include "FuzzMain.h"

#include "tools/ScenarioScript.h"
#include "tools/SimInputError.h"

QUILL_FUZZ_QUIET_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        QuillTools::ScenarioScript::parse(std::string(fuzzText(data, size)), "/fuzz/s.json");
    } catch (const QuillTools::SimInputError&) {
    }
    return 0;
}
