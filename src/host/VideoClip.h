#pragma once
// A video by resource path, with its length. The picture frames are the
// drawing backend's business; the game only needs the length and the end.
#include <string>

namespace QuillHost {

struct VideoClip {
    std::string name;   // resource path without extension
    float length = 0.f; // seconds
    bool operator==(const VideoClip&) const = default;
};

} // namespace QuillHost
