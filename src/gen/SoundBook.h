#pragma once
// The recipes of every sound the game plays (the file names the audio
// paths ask for, under "Audio/Sound/"). Each recipe is seeded by its own
// name, so a sound only changes when its recipe does.
#include "gen/Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace QuillGen {

struct SoundRecipe {
    std::string file; // below Audio/Sound/, without extension
    int rate = 22050;
    int bits = 16;
    std::function<Signal(Synth&)> make;
};

class SoundBook {
public:
    static std::vector<SoundRecipe> all();
};

} // namespace QuillGen
