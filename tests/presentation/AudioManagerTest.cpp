/*
 * Follows sounds and music from an enum value to a file path, and from there to the requests that
 * reach the recording backend. The fixture registers a handful of audio files in the test resource
 * root; a sound outside that list counts as missing, which some tests rely on. AudioManager tests
 * read both the channel's state and the recorded requests, since a channel can look right while
 * the device was told something else. The AudioPath tests need no world and check the mapping by
 * itself.
 */
#include "TestWorld.h"

#include "core/Debuger.h"
#include "host/SoundSource.h"
#include "presentation/AudioPath.h"
#include "presentation/EnemSoundPara.h"

#include <filesystem>
#include <set>

using namespace QuillFrameWork;
using QuillHost::AudioAction;
using QuillHost::AudioKind;
using QuillHost::AudioRequest;
using QuillHost::SoundSource;

namespace {

class AudioManagerTest : public QuillTest::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto& root = QuillTest::TestResourceRoot::instance();
        for (const char* file : {"Audio/Music/StartView", "Audio/Music/Fight", "Audio/Sound/new_sounds/action_hurt",
                                 "Audio/Sound/new_sounds/action_eat",
                                 "Audio/Sound/ui_base/collection_manager_book_page_flip_forward_1"})
            root.addAudio(file);
    }

    // Keeps the order in which the requests were made, so an index into the result is the n-th
    // start of that kind. Stops and volume changes are left out.
    std::vector<AudioRequest> plays(AudioKind kind) const {
        std::vector<AudioRequest> out;
        for (auto& r : backend.audioRequests())
            if (r.action == AudioAction::Play && r.kind == kind) out.push_back(r);
        return out;
    }

    AudioManager& audio() { return AudioManager::Instance(); }
};

TEST_F(AudioManagerTest, MusicAlreadyPlayingDoesNotRestartAndPlaysAgainAfterStop) {
    // The setting counts in tenths: 6 gives the volume 0.6 expected below.
    settings().musicValue = 6;
    audio().Play(EnumMusicType::StartView);
    auto music = plays(AudioKind::Music);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "Audio/Music/StartView");
    EXPECT_TRUE(music[0].loop);
    EXPECT_FLOAT_EQ(music[0].volume, 0.6f);

    // The same music again must send no second Play, or the track would jump back to its beginning
    // whenever a caller asks for it once more.
    audio().Play(EnumMusicType::StartView);
    EXPECT_EQ(plays(AudioKind::Music).size(), 1u);

    audio().Stop();
    // Stop has to clear BGName as well as halt the channel. If the old name stayed, the next Play
    // of StartView would look like a repeat and remain silent.
    EXPECT_EQ(audio().BGName, EnumMusicType::None);
    EXPECT_FALSE(audio().musicChannel()->isPlaying());
    audio().Play(EnumMusicType::StartView);
    EXPECT_EQ(plays(AudioKind::Music).size(), 2u);
    EXPECT_TRUE(audio().musicChannel()->isPlaying());
}

TEST_F(AudioManagerTest, MusicWithoutFileStillCountsAsPlayingAndLeavesTheChannelSilent) {
    // Fight has a registered file and really plays, so the silence checked below comes from the
    // second Play and not from a channel that never started. The log capture begins after it and
    // sees only what the missing track writes.
    audio().Play(EnumMusicType::Fight);
    LogCapture log;
    audio().Play(EnumMusicType::Place_Happiness);
    EXPECT_EQ(audio().BGName, EnumMusicType::Place_Happiness);
    EXPECT_FALSE(audio().musicChannel()->isPlaying());
    // The one request is the one from Fight: the missing track sent none.
    EXPECT_EQ(plays(AudioKind::Music).size(), 1u);
    EXPECT_TRUE(log.contains("Not Find EnumMusic! type: Place_Happiness"));
}

TEST_F(AudioManagerTest, VolumesAreTheSettingOverTenAndSoundZeroLeavesTheMusic) {
    settings().musicValue = 7;
    settings().soundValue = 3;
    QuillHost::SceneObject* card = host().createObject("card");
    audio().Play(EnumMusicType::StartView);
    // The looped sound on a card has a source of its own, while the sound without an object goes
    // through the shared effects channel. Both must follow soundValue: 3 / 10 = 0.3.
    SoundSource* onCard = audio().PlaySound(card, EnumSoundType::B_Hurt, true);
    audio().PlaySound(EnumSoundType::UI_Open);
    EXPECT_FLOAT_EQ(audio().musicChannel()->volume(), 0.7f);
    EXPECT_FLOAT_EQ(onCard->volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().effectsChannel()->volume(), 0.3f);

    audio().musicFadeValue = 0.5f;
    audio().FleshMisicVolume();
    // The fade multiplies the setting: 0.7 * 0.5 = 0.35. The field is written first and the
    // refresh then applies it.
    EXPECT_FLOAT_EQ(audio().musicChannel()->volume(), 0.35f);

    settings().soundValue = 0;
    audio().FleshAllSound();
    EXPECT_FLOAT_EQ(onCard->volume(), 0.f);
    EXPECT_FLOAT_EQ(audio().effectsChannel()->volume(), 0.f);
    // Still 0.35, because a sound setting of 0 touches neither the music setting nor the fade.
    EXPECT_FLOAT_EQ(audio().musicChannel()->volume(), 0.35f);
    // What reached the device for the looped card sound.
    const AudioRequest& last = backend.audioRequests().back();
    // Pins the order of the refresh: no request for a sound may come after the last one for the
    // music.
    EXPECT_EQ(last.kind, AudioKind::Music);
    bool cardSilenced = false;
    // The whole list is searched because other requests may follow the one wanted. Matching the
    // source id keeps the silencing of the effects channel from passing for that of the card.
    for (auto& r : backend.audioRequests())
        if (r.sourceId == onCard->sourceId() && r.action == AudioAction::SetVolume && r.volume == 0.f)
            cardSilenced = true;
    EXPECT_TRUE(cardSilenced);
}

TEST_F(AudioManagerTest, AnObjectPlaysOneSoundAtATimeAndNoneStopsIt) {
    QuillHost::SceneObject* card = host().createObject("card");
    SoundSource* first = audio().PlaySound(card, EnumSoundType::B_Hurt);
    SoundSource* second = audio().PlaySound(card, EnumSoundType::B_Eat, true);
    // Both calls return the same source, so the second sound takes the place of the first on that
    // card and does not play beside it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->clip(), "Audio/Sound/new_sounds/action_eat");
    EXPECT_TRUE(second->loop());
    EXPECT_TRUE(second->isPlaying());
    auto sounds = plays(AudioKind::Sound);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].file, "Audio/Sound/new_sounds/action_eat");
    EXPECT_TRUE(sounds[1].loop);

    audio().PlaySound(card, EnumSoundType::None);
    EXPECT_FALSE(second->isPlaying());
    // None switches the source off as well as stopping it, so a later sound has to enable it again
    // before it can be heard.
    EXPECT_FALSE(second->enabled());
    // A later sound turns the source back on.
    audio().PlaySound(card, EnumSoundType::B_Hurt);
    EXPECT_TRUE(second->enabled());
}

// Two sounds one action starts in the same frame both play out.
TEST_F(AudioManagerTest, SoundsPlayedOnceOnAnObjectCutNothing) {
    QuillHost::SceneObject* table = host().createObject("table");
    audio().PlaySoundOnce(table, EnumSoundType::B_Hurt);
    audio().PlaySoundOnce(table, EnumSoundType::B_Eat);
    auto sounds = plays(AudioKind::Sound);
    ASSERT_EQ(sounds.size(), 2u);
    for (const AudioRequest& r : sounds) {
        // Source id 0 ties the request to no component. A request with the table's own source id
        // could be cut short by the next sound on that object.
        EXPECT_EQ(r.sourceId, 0) << "a one-shot belongs to no source that could halt it";
        EXPECT_FALSE(r.loop);
    }
    // Looks at every recorded request, not only the sounds, so a Stop sent to any source by the
    // second call would show here.
    for (const AudioRequest& r : backend.audioRequests()) EXPECT_NE(r.action, AudioAction::Stop);
}

TEST_F(AudioManagerTest, MissingFileIsLoggedOnceAndPlaysNothing) {
    LogCapture log;
    QuillHost::SceneObject* card = host().createObject("card");
    audio().PlaySound(card, EnumSoundType::B_yell);
    audio().PlaySound(card, EnumSoundType::B_yell);
    // This call goes through the shared channel and still adds no line: the message is given once
    // for the file, whichever way the sound is asked for.
    audio().PlaySound(EnumSoundType::B_yell);
    EXPECT_TRUE(plays(AudioKind::Sound).empty());
    EXPECT_EQ(log.count("Missing audio file: Audio/Sound/new_sounds/yell"), 1);
}

TEST(AudioPathTest, EveryKindMapsToItsFile) {
    struct Case {
        EnumSoundType type;
        const char* file;
    };
    const Case cases[] = {
        {EnumSoundType::UI_Open, "ui_base/collection_manager_book_page_flip_forward_1"},
        {EnumSoundType::UI_pause, "ui_base/pause"},
        {EnumSoundType::A_level_game_over, "new_sounds/level_game_over"},
        {EnumSoundType::B_Heal, "new_sounds/action_drink"},
        {EnumSoundType::B_check_card, "new_sounds/card_move_in"},
        {EnumSoundType::B_whisper, "new_sounds/mind_secret"},
        {EnumSoundType::B_precard, "new_sounds/coin_sound"},
        {EnumSoundType::F_block_metal_heavy, "block_metal_heavy"},
        {EnumSoundType::B_tired_breath, "tired_breath"},
        {EnumSoundType::W_press_hum, "press_hum"},
        {EnumSoundType::W_clock_tick, "clock_tick"},
    };
    for (auto& c : cases) EXPECT_EQ(AudioPath::GetSoundPath(c.type), std::string("Audio/Sound/") + c.file);
    EXPECT_EQ(AudioPath::GetMusicPath(EnumMusicType::StartView), "Audio/Music/StartView");
    EXPECT_EQ(AudioPath::GetMusicPath(EnumMusicType::Fight), "Audio/Music/Fight");

    LogCapture log;
    // None is a valid "no music" and gives an empty path in silence, unlike the unknown value
    // below, which is logged.
    EXPECT_EQ(AudioPath::GetMusicPath(EnumMusicType::None), "");
    EXPECT_TRUE(log.lines().empty());
    // A value outside the enum yields the bare folder with no file name, and the log shows its
    // number since it has no name to print.
    EXPECT_EQ(AudioPath::GetSoundPath(static_cast<EnumSoundType>(77)), "Audio/Sound/");
    EXPECT_TRUE(log.contains("Not Find EnumSound! type: 77"));
}

TEST(AudioPathTest, EverySoundTheDeskStepsNameShipsAsAFile) {
    const auto& names = EnemSoundPara::soundByName();
    // at() throws when the name is absent, which also fails the test.
    EXPECT_EQ(names.at("UI_paper"), EnumSoundType::UI_paper);
    for (const char* loop : {"W_forest_sound", "W_rain_indoor_sound", "W_rain_outdoor_sound", "W_sea_wind",
                             "B_tired_breath", "W_press_hum", "W_clock_tick"})
        EXPECT_TRUE(names.count(loop)) << loop;
    for (const auto& [name, type] : names) {
        if (type == EnumSoundType::UI_paper) continue;  // drawn from variants, checked below
        // The paths in the code carry no extension, so it is added here. The check runs against
        // the resources in the source tree and not against the files registered by the fixture.
        const std::string file = std::string(QUILL_SOURCE_RESOURCES) + "/" + AudioPath::GetSoundPath(type) + ".wav";
        EXPECT_TRUE(std::filesystem::exists(file)) << name << ": " << file;
    }
}

TEST(AudioPathTest, VariantsAreDrawnFromTheirWholeRange) {
    // A fixed seed makes the draws repeatable, so a failure here comes back on every run.
    RandomSync::seed(7);
    struct Case {
        EnumSoundType type;
        std::set<std::string> files;
    };
    const Case cases[] = {
        {EnumSoundType::UI_touch,
         {"1", "2", "3", "4", "5"}},
        {EnumSoundType::UI_paper,
         {"back_1", "back_2", "back_3", "back_4", "forward_1", "forward_2", "forward_3", "forward_4"}},
        {EnumSoundType::F_kill, {"kill_heavy", "kill_mid"}},
        {EnumSoundType::B_keyboard_click, {"1", "2", "3", "4"}},
    };
    for (auto& c : cases) {
        std::set<std::string> seen;
        // Far more draws than variants: with eight paper endings drawn evenly, each comes up about
        // 50 times, so an ending that never appears points to a range cut short.
        for (int i = 0; i < 400; ++i) {
            std::string path = AudioPath::GetSoundPath(c.type);
            bool known = false;
            // Compares only the end of the path. The size test comes first because the unsigned
            // subtraction would wrap around for a path shorter than the ending.
            for (auto& ending : c.files)
                if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0) {
                    seen.insert(ending);
                    known = true;
                }
            EXPECT_TRUE(known) << path;
        }
        // The check inside the loop catches an ending that should not exist; this one catches an
        // ending that is never drawn.
        EXPECT_EQ(seen, c.files) << enumText(c.type);
    }
}

} // namespace
