#include "host/sdl/SpriteNames.h"

#include "host/sdl/SpriteGenerator.h"

namespace QuillHost {

std::string SpriteNames::problem(std::string_view name) {
    std::string why;
    // The smallest picture: generating it is the one test of a name that
    // cannot drift from what the game draws.
    SpriteGenerator::generate(name, 1.f, 1.f, 1.f, &why);
    return why;
}

} // namespace QuillHost
