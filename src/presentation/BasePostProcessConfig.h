#pragma once
// The configuration of a one-shot screen effect, from the "para" JSON object
// of its row in the post-processing table. The three kinds read the same two
// keys: "delay" (seconds, default 0) and "url" (the texture's name under
// "PostResource/", default none).
#include "core/Value.h"

#include <memory>
#include <string>

namespace QuillFrameWork {

class BasePostProcessConfig {
public:
    virtual ~BasePostProcessConfig() = default;
    // Reads the keys from a map value; anything else leaves the defaults.
    virtual void init(const Value& para);

    float delay = 0.f;
    std::string url;
};

class TransitionPostConfig : public BasePostProcessConfig {};
class RefractionPostConfig : public BasePostProcessConfig {};
class OverlayPostConfig : public BasePostProcessConfig {};

} // namespace QuillFrameWork
