#include "host/Resources.h"
#include "host/sdl/SdlAudio.h"
#include "core/Debuger.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <vector>

using namespace QuillHost;

extern "C" void* new_fluid_settings(void);

namespace {
AudioRequest musicOf(const char* file) {
    AudioRequest music;
    music.kind = AudioKind::Music;
    music.file = file;
    music.loop = true;
    return music;
}
} // namespace

// Runs on SDL's dummy sound driver (set by the test environment).
TEST(SdlAudioTest, SoundsAndMusicPlayFromTheirResourcePaths) {
    Resources::instance().setRoot(QUILL_SOURCE_RESOURCES);
    QuillFrameWork::LogCapture log;
    {
        SdlAudio audio;
        float beat = audio.length("Audio/Sound/new_sounds/heart_beating");
        audio.open();
        ASSERT_TRUE(audio.isOpen());
        EXPECT_NEAR(beat, 1.f, 0.05f);

        AudioRequest loop;
        loop.file = "Audio/Sound/new_sounds/heart_beating";
        loop.sourceId = 7;
        loop.loop = true;
        loop.volume = 0.5f;
        audio.handle(loop);
        audio.finishLoading(); // decoded off this thread
        EXPECT_EQ(Mix_Playing(-1), 1);
        // The source stops its own sound, not another's.
        AudioRequest other = loop;
        other.sourceId = 8;
        other.action = AudioAction::Stop;
        audio.handle(other);
        EXPECT_EQ(Mix_Playing(-1), 1);
        AudioRequest stop = loop;
        stop.action = AudioAction::Stop;
        audio.handle(stop);
        EXPECT_EQ(Mix_Playing(-1), 0);

        audio.handle(musicOf("Audio/Music/StartView"));

        AudioRequest missing;
        missing.file = "Audio/Sound/no_such_sound";
        audio.handle(missing);
        audio.handle(missing);
    }
    EXPECT_EQ(log.count("sound \"Audio/Sound/no_such_sound\" is missing"), 1);
    SDL_Quit();
}

// A sound is decoded off the game's thread when first played and starts
// once it is, as its source last asked; one neither playing nor played for
// a while is let go, and decoded again when it is played again.
TEST(SdlAudioTest, SoundsAreDecodedWhenPlayedAndLetGoWhenIdle) {
    Resources::instance().setRoot(QUILL_SOURCE_RESOURCES);
    SdlAudio audio;
    audio.open();
    ASSERT_TRUE(audio.isOpen());
    AudioRequest beat;
    beat.file = "Audio/Sound/new_sounds/heart_beating";
    beat.sourceId = 3;
    beat.loop = true;
    auto ask = [&](AudioAction action) {
        AudioRequest r = beat;
        r.action = action;
        audio.handle(r);
    };
    audio.handle(beat);
    ask(AudioAction::Pause);
    audio.finishLoading();
    EXPECT_EQ(audio.decodes(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Paused(-1), 1) << "paused while it was decoded";
    EXPECT_EQ(Mix_GetChunk(0)->alen, 176400u) << "a second of 44.1 kHz 16-bit stereo, nothing more kept";

    audio.setIdleSeconds(0.0);
    audio.update();
    EXPECT_EQ(audio.heldSounds(), 1) << "a playing sound is kept however long it plays";
    ask(AudioAction::Stop);
    audio.update();
    EXPECT_EQ(audio.heldSounds(), 0);

    audio.handle(beat);
    audio.finishLoading();
    EXPECT_EQ(audio.decodes(), 2);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Paused(-1), 0);
    ask(AudioAction::Stop);
    audio.update();

    // Stopped before its decode ended: it never starts.
    audio.handle(beat);
    ask(AudioAction::Stop);
    audio.finishLoading();
    EXPECT_EQ(audio.decodes(), 3);
    EXPECT_EQ(Mix_Playing(-1), 0);
    SDL_Quit();
}

// Music opens off the game's thread; what was asked for while it opened is
// what it does once open.
TEST(SdlAudioTest, MusicOpenedMeanwhileStartsAsLastAsked) {
    Resources::instance().setRoot(QUILL_SOURCE_RESOURCES);
    SdlAudio audio;
    audio.open();
    ASSERT_TRUE(audio.isOpen());
    AudioRequest music = musicOf("Audio/Music/StartView");
    auto ask = [&](AudioAction action, float volume = 1.f) {
        AudioRequest r = music;
        r.action = action;
        r.volume = volume;
        audio.handle(r);
    };
    struct Case {
        const char* name;
        std::vector<std::pair<AudioAction, float>> meanwhile;
        bool playing, paused;
        int volume;
    };
    const Case cases[] = {
        {"played", {}, true, false, MIX_MAX_VOLUME / 2},
        {"paused", {{AudioAction::Pause, 1.f}}, true, true, MIX_MAX_VOLUME / 2},
        {"paused and resumed", {{AudioAction::Pause, 1.f}, {AudioAction::Resume, 1.f}}, true, false, MIX_MAX_VOLUME / 2},
        {"made quieter", {{AudioAction::SetVolume, 0.25f}}, true, false, MIX_MAX_VOLUME / 4},
        {"stopped", {{AudioAction::Stop, 1.f}}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another music first, so that this one is opened anew.
        music.file = "Audio/Music/Fight";
        audio.handle(music);
        audio.finishLoading();
        music.file = "Audio/Music/StartView";
        ask(AudioAction::Play, 0.5f);
        for (auto [action, volume] : c.meanwhile) ask(action, volume);
        audio.finishLoading();
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.playing);
        if (!c.playing) continue;
        EXPECT_EQ(Mix_PausedMusic() != 0, c.paused);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.volume);
    }
    // A change asked while the first one still opens: the last one plays.
    music.file = "Audio/Music/Fight";
    audio.handle(music);
    music.file = "Audio/Music/StartView";
    audio.handle(music);
    audio.finishLoading();
    EXPECT_NE(Mix_PlayingMusic(), 0);
    for (int i = 0; i < 20; ++i) {
        audio.update(); // frees the one given up once it is open
        SDL_Delay(10);
    }
    EXPECT_NE(Mix_PlayingMusic(), 0);
    SDL_Quit();
}

// The settings SDL_mixer makes for FluidSynth are FluidSynth's own, with
// the sound font's samples loaded as its instruments are chosen.
TEST(SdlAudioTest, TheMusicSynthesiserLoadsOnlyTheSamplesItPlays) {
    using GetInt = int (*)(void*, const char*, int*);
    using Free = void (*)(void*);
    const auto getInt = reinterpret_cast<GetInt>(dlsym(RTLD_DEFAULT, "fluid_settings_getint"));
    const auto release = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "delete_fluid_settings"));
    ASSERT_TRUE(getInt && release) << "FluidSynth comes with SDL_mixer";
    void* settings = new_fluid_settings();
    ASSERT_NE(settings, nullptr);
    int dynamic = 0;
    EXPECT_EQ(getInt(settings, "synth.dynamic-sample-loading", &dynamic), 0); // FLUID_OK
    EXPECT_EQ(dynamic, 1);
    int polyphony = 0;
    EXPECT_EQ(getInt(settings, "synth.polyphony", &polyphony), 0);
    EXPECT_GT(polyphony, 0) << "FluidSynth's defaults otherwise";
    release(settings);
}

// The battle's music is heard, not only asked for: played through SDL's disk
// driver into a file, its samples are far from silence. It needs the General
// MIDI sound font scripts/setup installs.
TEST(SdlAudioTest, TheBattleMusicIsAudibleThroughTheSoundFont) {
    Resources::instance().setRoot(QUILL_SOURCE_RESOURCES);
    const std::string file = QUILL_TEST_OUTPUT "/music-check.raw";
    std::remove(file.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        SdlAudio audio;
        audio.open();
        ASSERT_TRUE(audio.isOpen());
        audio.handle(musicOf("Audio/Music/Fight"));
        audio.finishLoading();
        SDL_Delay(2000);
    }
    SDL_Quit();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44100u); // a second of 16-bit stereo is 176400 bytes
    double sum = 0.0;
    int peak = 0;
    const size_t samples = bytes.size() / 2;
    for (size_t i = 0; i < samples; ++i) {
        int16_t s;
        std::memcpy(&s, &bytes[i * 2], 2);
        sum += double(s) * double(s);
        peak = std::max(peak, std::abs(int(s)));
    }
    double rms = std::sqrt(sum / double(samples));
    RecordProperty("music_rms", std::to_string(rms));
    std::printf("music through the disk driver: rms %.0f, peak %d of 32767\n", rms, peak);
    EXPECT_GT(rms, 200.0) << "the music is silent: is a General MIDI sound font installed?";
    EXPECT_GT(peak, 2000);
    std::remove(file.c_str());
}
