#pragma once
// What every fuzz target shares: logging off (the readers log every fault
// they find) and the input as text.
#include "core/Debuger.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#define QUILL_FUZZ_QUIET_INIT()                                                                                       \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                               \
        QuillFrameWork::Debuger::setLevel(QuillFrameWork::LogLevel::Off);                                              \
        return 0;                                                                                                      \
    }

inline std::string_view fuzzText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
