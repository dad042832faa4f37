#pragma once
// Loads and caches what animators, animations and video players need:
// controllers, clips and video lengths, each a JSON file by resource path
// without extension. A missing file gives none (logged once per path, at
// information level: callers log what it means for them); a
// bad one gives none and an error naming the file and the place in it.
#include "host/AnimationClip.h"
#include "host/AnimatorController.h"
#include "host/VideoClip.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace QuillHost {

class AssetLibrary {
public:
    std::shared_ptr<const AnimatorController> controller(std::string_view path);
    std::shared_ptr<const AnimationClip> clip(std::string_view path);
    std::shared_ptr<const VideoClip> video(std::string_view path);

    // Parse from text (tests and tools); the path names the file in errors.
    std::shared_ptr<const AnimatorController> controllerFromText(const std::string& path, std::string_view json,
                                                                 std::string* error);
    std::shared_ptr<const AnimationClip> clipFromText(const std::string& path, std::string_view json,
                                                      std::string* error);

    std::shared_ptr<const VideoClip> videoFromText(const std::string& path, std::string_view json, std::string* error);

    const std::string& lastError() const { return lastError_; }
    void clearCache();

private:
    template <typename T>
    using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;
    Cache<AnimatorController> controllers_;
    Cache<AnimationClip> clips_;
    Cache<VideoClip> videos_;
    std::set<std::string, std::less<>> videosLoading_;
    std::string lastError_;
};

} // namespace QuillHost
