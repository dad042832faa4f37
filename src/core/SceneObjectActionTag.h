#pragma once
// Ids of tweens, for stopping one kind of tween on an object.
#include <string_view>

struct SceneObjectActionTag {
    static constexpr std::string_view rotate = "rotate";
    static constexpr std::string_view fade = "fade";
    static constexpr std::string_view scalse = "scalse";  // the id is spelled so
    static constexpr std::string_view move = "move";
};
