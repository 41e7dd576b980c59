// The settings' volumes and mute as the SDL mixer's device plays them: its master volume over
// every effect channel and the music stream's volume, under SDL's dummy audio driver.

#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "prefabs/SoundPrefabs.h"
#include "tests/engine/audio/AudioTest.h"
#include "ui/Settings.h"
#include "ui/SoundManager.h"

namespace audiotest {
namespace {

using engine::AudioSystem;
using skerry::Settings;

class SettingsAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        UseDriver("dummy");
    }
    void TearDown() override {
        AudioSystem::Instance().SetMusicVolume(1.0f);
        AudioSystem::Instance().SetEffectsVolume(1.0f);
        AudioTest::TearDown();
    }

    // The mixer's gains, 0 to MIX_MAX_VOLUME (128).
    static int EffectsGain() { return Mix_MasterVolume(-1); }
    static int MusicGain() { return Mix_VolumeMusic(-1); }
    static int Gain(float volume) {
        return static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME)));
    }
    // The music player's own volume, under the master volume.
    static constexpr float kMusicOwn = 0.55f;

    Settings& settings() { return Settings::Of(runtime); }
};

TEST_F(SettingsAudioTest, TheVolumesReachTheMixersGainsAtOnce) {
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    runtime.Frame(1.0 / 60.0, 1);  // the music starts with the scene
    ASSERT_TRUE(AudioSystem::Instance().IsAvailable());
    ASSERT_TRUE(sounds.FxPlayer_BGMusic->IsPlaying());
    EXPECT_EQ(EffectsGain(), MIX_MAX_VOLUME);
    EXPECT_EQ(MusicGain(), Gain(kMusicOwn));

    settings().SetEffects(0.25f);
    EXPECT_EQ(EffectsGain(), Gain(0.25f));
    EXPECT_EQ(MusicGain(), Gain(kMusicOwn)) << "the music keeps its volume";
    settings().SetMusic(0.5f);
    EXPECT_EQ(MusicGain(), Gain(kMusicOwn * 0.5f));
    EXPECT_EQ(EffectsGain(), Gain(0.25f));
    settings().SetMusic(0.0f);
    EXPECT_EQ(MusicGain(), 0);

    // Out of range: the ends.
    settings().SetMusic(7.0f);
    EXPECT_EQ(MusicGain(), Gain(kMusicOwn));
    settings().SetEffects(-1.0f);
    EXPECT_EQ(EffectsGain(), 0);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SettingsAudioTest, MuteSilencesBothAndKeepsTheVolumes) {
    skerry::BuildSoundManager(scene);
    runtime.Frame(1.0 / 60.0, 1);
    ASSERT_TRUE(AudioSystem::Instance().IsAvailable());
    settings().SetMusic(0.6f);
    settings().SetEffects(0.8f);

    settings().SetMuted(true);
    EXPECT_EQ(MusicGain(), 0);
    EXPECT_EQ(EffectsGain(), 0);
    EXPECT_FLOAT_EQ(settings().values().music, 0.6f) << "the sliders keep their places";
    EXPECT_FLOAT_EQ(settings().values().effects, 0.8f);
    // Moving a slider while muted changes what will play, not the silence.
    settings().SetEffects(0.4f);
    EXPECT_EQ(EffectsGain(), 0);

    settings().SetMuted(false);
    EXPECT_EQ(MusicGain(), Gain(kMusicOwn * 0.6f));
    EXPECT_EQ(EffectsGain(), Gain(0.4f));
}

TEST_F(SettingsAudioTest, VolumesSetBeforeTheDeviceOpensApplyWhenItDoes) {
    settings().SetEffects(0.5f);
    settings().SetMusic(0.5f);
    ASSERT_FALSE(AudioSystem::Instance().IsAvailable()) << "nothing has played yet";
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    runtime.Frame(1.0 / 60.0, 1);
    ASSERT_TRUE(sounds.FxPlayer_BGMusic->IsPlaying());
    EXPECT_EQ(EffectsGain(), Gain(0.5f));
    EXPECT_EQ(MusicGain(), Gain(kMusicOwn * 0.5f));
}

}  // namespace
}  // namespace audiotest
