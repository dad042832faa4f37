#pragma once
// The game's two pieces of music, written note by note: "StartView", a
// music-box waltz in A minor for the start screen, and "Fight", a plucked
// ostinato in D minor for battles. Both loop.
#include "gen/MidiWriter.h"

#include <string>
#include <vector>

namespace QuillGen {

struct MusicPiece {
    std::string file; // below Audio/Music/, without extension
    MidiWriter midi;
};

class MusicBook {
public:
    static std::vector<MusicPiece> all();
    static MidiWriter startView();
    static MidiWriter fight();
};

} // namespace QuillGen
