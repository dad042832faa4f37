#pragma once
// Sound kinds that content names by text.
#include "core/GameVocabulary.h"

#include <map>
#include <string>

namespace QuillFrameWork {

struct EnemSoundPara {
    static const std::map<std::string, EnumSoundType>& soundByName() {
        static const std::map<std::string, EnumSoundType> names{{"UI_paper", EnumSoundType::UI_paper}};
        return names;
    }
};

} // namespace QuillFrameWork
