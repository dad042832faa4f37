#pragma once
// The textures of the one-shot screen effects ("PostResource/" + name),
// made by our code when the game first asks for them (no picture files):
//   transition_paper_tear   dark kraft paper torn open from the middle out
//   transition_ink_wash     an ink wash, darker in blotches
//   overlay_hurt_red        red seeping in from the edges, clear middle
//   refraction_rain_glass   rain drops on glass: red and green carry the
//                           bend (0.5 = none)
// A picture file of the same name under resources/PostResource/ wins.
#include <string>
#include <vector>

namespace QuillHost {

class PostTexture {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    // The name after "PostResource/", if it is one of ours.
    static bool knows(const std::string& path);
    // RGBA bytes, rows top to bottom; false for a name it does not know.
    static bool generate(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba);
};

} // namespace QuillHost
