#pragma once
// The one limit on every JSON text the game reads: saves, the key-value
// store and its modules, templates, animators, clips and scripts. Our
// readers turn nested JSON into nested values by recursion, so a file of
// 40,000 "[" would overflow the stack; anything over these limits is
// treated as unreadable before any parser sees it.
#include <cstddef>
#include <string>
#include <string_view>

namespace QuillFrameWork {

struct JsonLimits {
    // Far deeper than any file we write (templates nest about 12 levels).
    static constexpr size_t maxDepth = 64;
    static constexpr size_t maxBytes = 16u * 1024u * 1024u;

    // Empty when `text` is within the limits; otherwise why not, with the
    // line and column where it went over ("nested deeper than 64 levels at
    // line 1, column 65").
    static std::string check(std::string_view text);
};

} // namespace QuillFrameWork
