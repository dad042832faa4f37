#include "host/Resources.h"
#include "host/sdl/SdlAudio.h"
#include "core/Debuger.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

using namespace QuillHost;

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

        AudioRequest music;
        music.kind = AudioKind::Music;
        music.file = "Audio/Music/StartView";
        music.loop = true;
        audio.handle(music);

        AudioRequest missing;
        missing.file = "Audio/Sound/no_such_sound";
        audio.handle(missing);
        audio.handle(missing);
    }
    EXPECT_EQ(log.count("sound \"Audio/Sound/no_such_sound\" is missing"), 1);
    SDL_Quit();
}
