/*
 * Maps a step's kind to the word a script uses for it; a value outside the enum gives "?", never a
 * null pointer.
 */
#include "tools/ScenarioStep.h"

namespace QuillTools {

const char* ScenarioStep::kindName(Kind kind) {
    switch (kind) {
    case Kind::Settle: return "settle";
    case Kind::Frames: return "frames";
    case Kind::Drag: return "drag";
    case Kind::Choose: return "choose";
    case Kind::Click: return "click";
    case Kind::Wait: return "wait";
    case Kind::Key: return "key";
    case Kind::Dump: return "dump";
    }
    return "?";
}

} // namespace QuillTools
