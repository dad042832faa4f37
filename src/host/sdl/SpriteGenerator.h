#pragma once
// Generated pictures by name (resources/Sprites.md lists them):
//   paper:<style>[:<name>]   a paper piece (plain, kraft, mind, enemy, boss, ...)
//   cut:<shape>[:<name>]     a cut-paper silhouette (heart, eye, monster, ...)
//   desk:<style>[:<name>]    the desk under the table (wood, felt)
//   clock:<state>            the round clock of a card
//   aim:<part>               a part of the aiming arrow (white, tinted by the action)
//   pic:<picture>            a picture painted from its recipe, Pictures/<picture>.json
// The whole name seeds the look, so the same name always looks the same.
#include "host/Color.h"
#include "host/sdl/SpriteImage.h"

#include <string>
#include <string_view>

namespace QuillHost {

class SpriteGenerator {
public:
    // Does the name start with one of the prefixes above?
    static bool isGeneratedName(std::string_view name);
    // A picture for a rectangle of width x height units at pixelsPerUnit.
    // A name that is not understood gives grey paper and sets `problem`.
    static SpriteImage generate(std::string_view name, float width, float height, float pixelsPerUnit,
                                std::string* problem = nullptr);
    // The colour to show while a sprite waits to be made (see TextureCache);
    // clear for silhouettes and marks.
    static Color standInColour(std::string_view name);
    // The largest desk picture we generate; bigger screens scale it. The
    // desk is soft anyway, so it is made at half the density.
    static constexpr int kMaxDeskWidth = 960;
    static constexpr float kDeskDensity = 0.5f;
};

} // namespace QuillHost
