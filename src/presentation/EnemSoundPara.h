#pragma once
// Sound kinds that content names by text: the desk steps' one-shot sounds
// and the ambience loops of the nights.
#include "core/GameVocabulary.h"

#include <map>
#include <string>

namespace QuillFrameWork {

struct EnemSoundPara {
    static const std::map<std::string, EnumSoundType>& soundByName() {
        static const std::map<std::string, EnumSoundType> names{
            {"UI_paper", EnumSoundType::UI_paper},
            {"W_forest_sound", EnumSoundType::W_forest_sound},
            {"W_rain_indoor_sound", EnumSoundType::W_rain_indoor_sound},
            {"W_rain_outdoor_sound", EnumSoundType::W_rain_outdoor_sound},
            {"W_sea_wind", EnumSoundType::W_sea_wind},
            {"B_tired_breath", EnumSoundType::B_tired_breath},
            {"W_press_hum", EnumSoundType::W_press_hum},
            {"W_clock_tick", EnumSoundType::W_clock_tick},
        };
        return names;
    }
};

} // namespace QuillFrameWork
