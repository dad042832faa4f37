#pragma once
// The contact sheets: every card picture the content names, drawn the way a
// card shows it (on its face frame, at the picture's place), with its name,
// one sheet per card kind, plus the dialogue portraits and every recipe no
// card names. For designers and for review.
#include "host/sdl/SpriteImage.h"

#include <string>
#include <vector>

namespace QuillGen {

struct SheetEntry {
    std::string label;  // what the sheet writes under it
    std::string sprite; // the sprite the game draws for it
    int role = 0;       // the face frame (roleBoxUIRes)
    bool held = false;  // drawn mirrored, as a hand holds it
};

struct Sheet {
    std::string name; // file name without .png
    std::vector<SheetEntry> entries;
};

class ContactSheet {
public:
    // The sheets for the content under the current resource root.
    static std::vector<Sheet> collect(std::vector<std::string>& problems);
    // Draws one sheet at `scale` pixels per unit.
    static QuillHost::SpriteImage draw(const Sheet& sheet, float scale, std::vector<std::string>& problems);
    // The sprite a controller Card/card_animator/<name> shows first; "" if none.
    static std::string controllerSprite(const std::string& name);
};

} // namespace QuillGen
