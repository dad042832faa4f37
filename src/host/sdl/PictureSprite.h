#pragma once
// "pic:<name>": a cut-paper picture painted from its recipe (Pictures/<name>.json,
// read by PictureBook). The recipe's canvas is fitted into the middle of the
// rectangle; every piece is cut, shadowed and given fibres like the other
// paper sprites, seeded by the picture's name, so the same recipe always
// gives the same pixels. A missing or broken recipe gives a grey cut-out
// lettered with the name, never nothing.
#include "host/PictureRecipe.h"
#include "host/sdl/SpriteImage.h"

#include <string>
#include <string_view>

namespace QuillHost {

class PictureSprite {
public:
    // The picture named `picture` (without "pic:") for a rectangle of
    // width x height units at pixelsPerUnit; `problem` says what was wrong.
    // `shownMirrored`: the table will show it mirrored (a card in the other
    // hand), so its lettering is painted back to front and reads right there.
    static SpriteImage generate(std::string_view picture, float width, float height, float pixelsPerUnit,
                                std::string* problem = nullptr, bool shownMirrored = false);
    // Paints a recipe already read (tests, the contact sheet).
    static SpriteImage draw(const PictureRecipe& recipe, float width, float height, float pixelsPerUnit,
                            std::string* problem = nullptr, bool shownMirrored = false);
    // The grey stand-in, lettered with the name.
    static SpriteImage missing(std::string_view picture, float width, float height, float pixelsPerUnit);
    // Ink lettering straight onto a picture (the contact sheet's labels):
    // `capHeight` pixels tall, starting at the top-left point given.
    static void letter(SpriteImage& image, std::string_view text, float x, float y, float capHeight, Color colour);
};

} // namespace QuillHost
