// Date-time patterns and texts: the first line is the pattern, the rest the
// text to parse; whatever parses is formatted with the same pattern.
#include "FuzzMain.h"

#include "core/DateTimeFormat.h"

QUILL_FUZZ_QUIET_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = fuzzText(data, size);
    size_t cut = input.find('\n');
    std::string_view pattern = input.substr(0, cut);
    std::string_view text = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    if (auto parsed = DateTimeFormat::parse(text, pattern, DateTimeKind::Utc)) DateTimeFormat::format(*parsed, pattern);
    DateTimeFormat::format(DateTime(), pattern);
    return 0;
}
