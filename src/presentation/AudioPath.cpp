/*
 * Maps sound and music kinds to resource paths. A sound kind is first looked up among those with
 * one fixed file; if that gives no value, soundFile tries the kinds whose file is drawn at random.
 * GetSoundPath then puts the sound folder in front, whereas GetMusicPath builds its whole path in
 * one switch. Because a draw happens on each call, a caller that needs the same file twice must
 * keep the returned path.
 */
#include "presentation/AudioPath.h"

#include "core/Debuger.h"
#include "core/RandomSync.h"

#include <optional>

namespace QuillFrameWork {
namespace {

// Kinds with one fixed file.
std::optional<std::string> fixedSoundFile(EnumSoundType type) {
    switch (type) {
    // An empty string still counts as a found value, so None ends the lookup here and never
    // reaches the warning in soundFile.
    case EnumSoundType::None: return "";
    case EnumSoundType::UI_Open: return "ui_base/collection_manager_book_page_flip_forward_1";
    case EnumSoundType::UI_pause: return "ui_base/pause";
    case EnumSoundType::A_level_completed: return "new_sounds/level_completed";
    case EnumSoundType::A_level_game_over: return "new_sounds/level_game_over";
    case EnumSoundType::B_Cry: return "new_sounds/cry";
    case EnumSoundType::B_Hurt: return "new_sounds/action_hurt";
    case EnumSoundType::B_Heal: return "new_sounds/action_drink";
    case EnumSoundType::B_Eat: return "new_sounds/action_eat";
    case EnumSoundType::B_heart_beating: return "new_sounds/heart_beating";
    case EnumSoundType::B_deal_card: return "new_sounds/deal_card";
    case EnumSoundType::B_check_card: return "new_sounds/card_move_in";
    case EnumSoundType::B_get_drag: return "new_sounds/get_drag";
    case EnumSoundType::B_hit_table: return "new_sounds/hit_table";
    case EnumSoundType::B_yell: return "new_sounds/yell";
    case EnumSoundType::B_mind_logic: return "new_sounds/mind_logic";
    case EnumSoundType::B_mind_secret: return "new_sounds/mind_secret";
    case EnumSoundType::B_mind_action: return "new_sounds/mind_action";
    case EnumSoundType::B_whisper: return "new_sounds/mind_secret";
    case EnumSoundType::B_boss_init: return "new_sounds/boss_init";
    case EnumSoundType::B_precard: return "new_sounds/coin_sound";
    case EnumSoundType::F_block_metal_heavy: return "block_metal_heavy";
    case EnumSoundType::W_forest_sound: return "forest_sound";
    case EnumSoundType::W_rain_indoor_sound: return "rain_indoor_sound";
    case EnumSoundType::W_rain_outdoor_sound: return "rain_outdoor_sound";
    case EnumSoundType::W_sea_wind: return "sea_wind";
    case EnumSoundType::B_tired_breath: return "tired_breath";
    case EnumSoundType::W_press_hum: return "press_hum";
    case EnumSoundType::W_clock_tick: return "clock_tick";
    // No value, unlike the empty string of None, tells soundFile to go on to its random kinds.
    default: return std::nullopt;
    }
}

} // namespace

// The remainder lies in 0..count-1 for a non-negative draw, and adding 1 matches file numbers that
// start at 1: a draw of 12 with count 5 gives 12 % 5 + 1 = 3. The count must not be zero, as it is
// the divisor.
int AudioPath::variant(int count) { return 1 + RandomLooks::CCRANDOM() % count; }

std::string AudioPath::soundFile(EnumSoundType type) {
    if (auto fixed = fixedSoundFile(type)) return *fixed;
    switch (type) {
    case EnumSoundType::UI_paper: {
        // One draw covers two sets of four files: 3 gives back_3, while 6 gives forward_2 (6 - 4).
        // Changing the number of files in either set means changing the 8, the limit and the
        // offset together.
        int r = variant(8);
        if (r <= 4) return "ui_base/collection_manager_book_page_flip_back_" + std::to_string(r);
        return "ui_base/collection_manager_book_page_flip_forward_" + std::to_string(r - 4);
    }
    case EnumSoundType::UI_touch: return "ui_base/board_common_dirt_poke_" + std::to_string(variant(5));
    case EnumSoundType::B_get_item: return "new_sounds/get_item" + std::to_string(variant(5));
    case EnumSoundType::B_keyboard_click: return "new_sounds/keyboard_click" + std::to_string(variant(4));
    case EnumSoundType::F_kill: return RandomLooks::CCRANDOM_0_1() < 0.5f ? "kill_heavy" : "kill_mid";
    case EnumSoundType::F_hurt_spear_stab: return "hurt_spear_stab" + std::to_string(variant(5));
    default:
        Debuger::LogWarning("Not Find EnumSound! type: " + enumText(type));
        // GetSoundPath still adds its folder to this empty name, and AudioManager recognises the
        // result by its trailing slash.
        return "";
    }
}

std::string AudioPath::GetSoundPath(EnumSoundType type) { return SoundFolder + soundFile(type); }

std::string AudioPath::GetMusicPath(EnumMusicType type) {
    switch (type) {
    case EnumMusicType::None: return "";
    case EnumMusicType::StartView: return std::string(MusicFolder) + "StartView";
    case EnumMusicType::Fight: return std::string(MusicFolder) + "Fight";
    default:
        Debuger::LogWarning("Not Find EnumMusic! type: " + enumText(type));
        return "";
    }
}

} // namespace QuillFrameWork
