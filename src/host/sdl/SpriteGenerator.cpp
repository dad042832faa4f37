/*
 * Maps a colon-separated sprite name to the generator that paints it. split cuts the name into
 * kind, style and variant; generate picks the generator by kind, and for paper by style as well.
 * An unknown paper, cut-out, desk or aim style is reported through problem, yet painting still
 * goes ahead. standInColour reads the name the same way but gives a flat colour without painting
 * anything.
 */
#include "host/sdl/SpriteGenerator.h"

#include "host/sdl/CutoutSprite.h"
#include "host/sdl/DeskSprite.h"
#include "host/sdl/MarkSprite.h"
#include "host/sdl/PaperSprite.h"
#include "host/sdl/TableSprite.h"
#include "host/sdl/PictureSprite.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

namespace {
struct SpriteName {
    std::string_view kind, style, variant;
};

// The views point into name and must not outlive it. Only the first two colons separate:
// "paper:kraft:a:b" has the variant "a:b", and a name with no colon is all kind.
SpriteName split(std::string_view name) {
    size_t a = name.find(':');
    if (a == std::string_view::npos) return {name, {}, {}};
    std::string_view rest = name.substr(a + 1);
    size_t b = rest.find(':');
    if (b == std::string_view::npos) return {name.substr(0, a), rest, {}};
    return {name.substr(0, a), rest.substr(0, b), rest.substr(b + 1)};
}
} // namespace

bool SpriteGenerator::isGeneratedName(std::string_view name) {
    SpriteName n = split(name);
    return n.kind == "paper" || n.kind == "cut" || n.kind == "desk" || n.kind == "clock" || n.kind == "silhouette" ||
           n.kind == "pic";
}

Color SpriteGenerator::standInColour(std::string_view name) {
    SpriteName n = split(name);
    if (n.kind == "desk") return n.style == "felt" ? Color(0.1f, 0.18f, 0.13f) : Color(0.16f, 0.1f, 0.06f);
    // Has to come before the general paper case, which would ask PaperSprite for the colour.
    if (n.kind == "paper" && n.style == "desk_felt") return Color(0.1f, 0.18f, 0.13f);
    if (n.kind == "paper") return PaperSprite::baseColour(n.style);
    if (n.kind == "clock") return Color::fromBytes(0xEF, 0xE6, 0xD2);
    return Color::clear();
}

SpriteImage SpriteGenerator::generate(std::string_view name, float width, float height, float ppu,
                                      std::string* problem) {
    SpriteName n = split(name);
    // The minimum of 1 also keeps the division by width in desk defined.
    width = std::max(width, 1.f);
    height = std::max(height, 1.f);
    ppu = std::clamp(ppu, 0.05f, 8.f);
    auto complain = [&](const std::string& text) {
        if (problem) *problem = text;
    };
    auto desk = [&](std::string_view style) {
        // One factor for both sides keeps the proportions: 1920 units at ppu 2 would give a factor
        // of 1, so 960 / 1920 = 0.5 applies and the picture is 960 wide.
        float px = std::min(ppu * kDeskDensity, float(kMaxDeskWidth) / width);
        return DeskSprite::generate(style, name, int(std::lround(width * px)), int(std::lround(height * px)));
    };
    if (n.kind == "paper") {
        // The first generator that knows the style wins; PaperSprite comes last and also receives
        // the unknown ones.
        if (MarkSprite::knowsStyle(n.style)) return MarkSprite::generate(n.style, name, width, height, ppu);
        if (TableSprite::knowsStyle(n.style)) return TableSprite::generate(n.style, name, width, height, ppu);
        // The battle screen's own desk, under every night's background.
        if (n.style == "desk_felt") return desk("felt");
        if (n.style == "silhouette_none") return CutoutSprite::generate("grey", name, width, height, ppu);
        if (!PaperSprite::knowsStyle(n.style)) complain("unknown paper style \"" + std::string(n.style) + "\"");
        return PaperSprite::generate(n.style, name, width, height, ppu);
    }
    if (n.kind == "cut") {
        if (!CutoutSprite::knowsShape(n.style)) complain("unknown cut-out shape \"" + std::string(n.style) + "\"");
        return CutoutSprite::generate(n.style, name, width, height, ppu);
    }
    if (n.kind == "desk") {
        if (!DeskSprite::knowsStyle(n.style)) complain("unknown desk style \"" + std::string(n.style) + "\"");
        return desk(n.style);
    }
    if (n.kind == "aim") {
        if (!TableSprite::knowsAimPart(n.style)) complain("unknown aiming arrow part \"" + std::string(n.style) + "\"");
        return TableSprite::aim(n.style, name, width, height, ppu);
    }
    if (n.kind == "pic")
        return PictureSprite::generate(n.style, width, height, ppu, problem,
                                       n.variant == std::string_view(PictureBook::kShownMirroredSuffix).substr(1));
    if (n.kind == "clock") return PaperSprite::clock(n.style, width, height, ppu);
    if (n.kind == "silhouette") return CutoutSprite::generate(CutoutSprite::shapeForPicture(name.substr(11)), name, width, height, ppu);
    // Reached when no kind matched; the grey cut-out takes the picture's place.
    complain("not a generated sprite name");
    return CutoutSprite::generate("grey", name, width, height, ppu);
}

} // namespace QuillHost
