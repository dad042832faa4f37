#pragma once
// Whether a generated sprite name draws what it names, for the content
// check: the drawing code is the only place that knows its styles.
#include <string>
#include <string_view>

namespace QuillHost {

struct SpriteNames {
    // Empty when the name is drawn as itself; else why it is a stand-in.
    static std::string problem(std::string_view name);
};

} // namespace QuillHost
