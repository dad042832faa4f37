// The skill records' condition strings, checked the way the linter does.
#include "FuzzMain.h"

#include "data/ConditionString.h"

using QuillFrameWork::ConditionString;

QUILL_FUZZ_QUIET_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzzText(data, size);
    std::string why = ConditionString::check(text);
    if (!ConditionString::isEmpty(text) && why.empty() && ConditionString::split(text).size() != 4) __builtin_trap();
    return 0;
}
