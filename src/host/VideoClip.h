#pragma once
// A video by resource path, with its length and, for our own clips, the
// pictures (a paper theatre of layers, ClipScript.h). The game logic needs
// only the length and the end; the pictures are drawn where a backend draws.
#include "host/ClipScript.h"

#include <memory>
#include <string>

namespace QuillHost {

struct VideoClip {
    std::string name;   // resource path without extension
    float length = 0.f; // seconds
    std::shared_ptr<const ClipScript> script{}; // none: nothing to draw
    bool operator==(const VideoClip& o) const { return name == o.name && length == o.length && script == o.script; }
};

} // namespace QuillHost
