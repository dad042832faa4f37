#pragma once
// The kinds of one-shot screen effect and, for each, its effect object and
// configuration classes, made by name.
#include "presentation/BasePostObject.h"
#include "presentation/BasePostProcessConfig.h"

#include <memory>
#include <string>

namespace QuillFrameWork {

class PostProssingPara {
public:
    // "TransitionPostObject" and so on; empty for a kind not listed.
    static std::string objectClassName(const std::string& kind);
    // "TransitionPostConfig" and so on; "BasePostProcessConfig" for any other kind.
    static std::string configClassName(const std::string& kind);
    // None for a name that is not one of the effect objects.
    static std::unique_ptr<BasePostObject> createObject(const std::string& className);
    static std::unique_ptr<BasePostProcessConfig> createConfig(const std::string& className);
};

} // namespace QuillFrameWork
