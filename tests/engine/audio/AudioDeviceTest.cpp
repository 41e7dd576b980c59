/*
 * Plays game sounds through a real SDL mixer and judges the result from outside. With the disk
 * driver the mixed samples are read back from a file and measured as an RMS level; with the dummy
 * or an unknown driver the checks look at player state and the log. The driver has to be picked
 * before anything touches audio, because it is taken from the environment when the device opens.
 * The mixer runs on its own thread, so a sound is waited for by polling, not expected at once.
 */
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/FeedbackPlayer.h"
#include "prefabs/SoundPrefabs.h"
#include "tests/engine/audio/AudioTest.h"

namespace audiotest {
namespace {

using engine::AudioClip;
using engine::AudioSystem;
using engine::LogLevel;

using AudioDeviceTest = AudioTest;

// Open is called directly and no frame is run. A frame would start the music, as
// MusicStartsWithTheSceneAndLoops shows, and the stretch before the click would no longer be
// silent.
TEST_F(AudioDeviceTest, ButtonClickReachesTheDevice) {
    UseDiskDriver();
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    ASSERT_TRUE(AudioSystem::Instance().Open(runtime.log()));
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    // DiskSamples copies the file's bytes straight into std::int16_t, so the levels below mean
    // something only if the device really mixes in native-order signed 16-bit samples.
    ASSERT_EQ(format, AUDIO_S16SYS);

    // Before the click the device writes silence.
    ASSERT_TRUE(WaitFor([&] { return DiskSamples().size() >= 8192; }));
    // The snapshot serves twice: as the silent baseline, and through its size as the offset from
    // which the click is measured. The wait above keeps the baseline from being empty, since Rms
    // gives 0.0 for an empty range and the silence check would then prove nothing.
    const std::vector<std::int16_t> before = DiskSamples();
    EXPECT_EQ(Rms(before, 0), 0.0);

    sounds.PlayBtnClick();
    // Roughly 1% of full scale, or about -41 dB.
    constexpr double kAudible = 300.0;  // of 32767
    double level = 0.0;
    // The result of WaitFor is dropped on purpose: level keeps the last measurement, so a failing
    // check below prints how loud it got. The average runs over all samples since the baseline, so
    // silence before the click lowers it: 0, 0, 600, 600 gives sqrt(720000 / 4), about 424.
    WaitFor([&] {
        level = Rms(DiskSamples(), before.size());
        return level > kAudible;
    });
    EXPECT_GT(level, kAudible);
    // An unloadable clip or a device that failed to open would each have left a line in the log.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(AudioDeviceTest, EffectsAtZeroVolumeStaySilent) {
    UseDiskDriver();
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    ASSERT_TRUE(AudioSystem::Instance().Open(runtime.log()));
    AudioSystem::Instance().SetEffectsVolume(0.0f);
    // Taken after muting and before the plays, so any leaked sound falls inside the measured
    // range.
    const std::size_t start = DiskSamples().size();

    sounds.PlayBtnClick();
    sounds.FxPlayer_Bullet_Mortar_OnHit->Play();
    // A second of stereo samples after the plays: longer than both sounds.
    const std::size_t enough = start + 2 * engine::SdlAudioDevice::kFrequency;
    // WaitFor gives up after 400 waits of 10 ms, about 4 s, which leaves room for one second of
    // real-time output. The assertion also ensures that the range given to Rms is not empty.
    ASSERT_TRUE(WaitFor([&] { return DiskSamples().size() >= enough; }));
    EXPECT_EQ(Rms(DiskSamples(), start), 0.0);
}

// The dummy driver would open without trouble, so the silence here comes from RunSilently alone
// and not from a failed device.
TEST_F(AudioDeviceTest, RunningSilentlyNeverOpensTheDevice) {
    UseDriver("dummy");
    AudioSystem::Instance().RunSilently();
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    runtime.Frame(1.0 / 60.0, 1);
    sounds.PlayBtnClick();

    EXPECT_FALSE(AudioSystem::Instance().IsAvailable());
    EXPECT_FALSE(sounds.FxPlayer_BGMusic->IsPlaying());
    // Asks SDL itself: the audio subsystem was not even initialized, which IsAvailable alone could
    // not show.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(capture.lines().empty());
}

// Open is not called: the device comes up as a result of the first frame, in which the music
// player starts.
TEST_F(AudioDeviceTest, MusicStartsWithTheSceneAndLoops) {
    UseDiskDriver();
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    runtime.Frame(1.0 / 60.0, 1);
    ASSERT_TRUE(AudioSystem::Instance().IsAvailable());
    EXPECT_TRUE(sounds.FxPlayer_BGMusic->IsPlaying());
    const std::size_t start = DiskSamples().size();
    double level = 0.0;
    WaitFor([&] {
        level = Rms(DiskSamples(), start);
        return level > 300.0;
    });
    EXPECT_GT(level, 300.0);

    const auto music = AudioSystem::Instance().LoadClip(
        runtime.resources(), runtime.log(), skerry::sounds::kMusicLoop, AudioClip::Kind::Music);
    // Asserted, not expected, because the pointer is dereferenced next.
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 16.0f);
    EXPECT_LE(music->length(), 24.0f);
    EXPECT_TRUE(capture.lines().empty());
}

// The clips are loaded but not played. The length bounds catch a file that decodes to next to
// nothing and one too long for a short effect.
TEST_F(AudioDeviceTest, EveryShippedEffectLoads) {
    UseDriver("dummy");
    for (const char* path :
         {skerry::sounds::kBtnClick, skerry::sounds::kArrowShot, skerry::sounds::kBeamHum,
          skerry::sounds::kBlast, skerry::sounds::kFlame, skerry::sounds::kMortarShot,
          skerry::sounds::kMortarHit, skerry::sounds::kIceShot, skerry::sounds::kSlowAura,
          skerry::sounds::kSniperShot, skerry::sounds::kEnemyHit, skerry::sounds::kEnemyDeath,
          skerry::sounds::kCoin, skerry::sounds::kHomeDamage, skerry::sounds::kWaveStart,
          skerry::sounds::kVictory, skerry::sounds::kGameOver}) {
        const auto clip = AudioSystem::Instance().LoadClip(runtime.resources(), runtime.log(), path,
                                                           AudioClip::Kind::Effect);
        // Stops at the first clip that fails, with its path in the message, since the length
        // checks need a valid pointer.
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0.02f) << path;
        EXPECT_LT(clip->length(), 3.0f) << path;
    }
    EXPECT_TRUE(capture.lines().empty());
}

// Two different components ask for the same missing path, three plays in all, and one error is
// expected. The report is therefore remembered beyond a single play or a single component.
TEST_F(AudioDeviceTest, MissingSoundIsReportedOnceAndPlaysNothing) {
    UseDriver("dummy");
    auto& player = scene.CreateObject("Fx").AddComponent<engine::FeedbackPlayer>();
    player.sound = engine::FeedbackPlayer::Sound{.clipPath = "Sounds/Effects/no_such_sound"};
    auto& source = scene.CreateObject("Source").AddComponent<engine::AudioSource>();
    source.clipPath = "Sounds/Effects/no_such_sound";

    player.Play();
    player.Play();
    source.Play();
    runtime.Frame(1.0 / 60.0, 1);

    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(LinesWith(LogLevel::Error, "").size(), 1u);
    EXPECT_NE(LinesWith(LogLevel::Error, "\"Sounds/Effects/no_such_sound\"").size(), 0u);
    // A missing clip must not take the device down with it.
    EXPECT_TRUE(AudioSystem::Instance().IsAvailable());
}

// SDL cannot open a driver it does not know, so the whole sound path has to work without a device:
// players report that they are not playing, and one-off sources still clean themselves up.
TEST_F(AudioDeviceTest, WithoutADriverTheGameRunsSilently) {
    UseDriver("no_such_driver");
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    engine::GameObject& tower = scene.CreateObject("Tower");
    runtime.Frame(1.0 / 60.0, 1);  // the music would start here
    sounds.PlayBtnClick();
    sounds.FxPlayer_Bullet_Mortar_OnHit->Play();
    sounds.PlaySFX("coin", &tower);
    sounds.PlaySFX("no_such_sound", &tower);
    // Gives the one-off sources under the tower time to end and be removed. Without a device no
    // playback finishes, so they must not wait for it, or children would pile up on the tower.
    runtime.Frame(1.0 / 60.0, 1);
    runtime.Frame(1.0 / 60.0, 1);

    EXPECT_FALSE(AudioSystem::Instance().IsAvailable());
    EXPECT_FALSE(AudioSystem::Instance().Open(runtime.log()));
    EXPECT_FALSE(sounds.FxPlayer_BGMusic->IsPlaying());
    EXPECT_FALSE(sounds.FxPlayer_BTNClick->IsPlaying());
    EXPECT_EQ(tower.childCount(), 0);  // the one-off sources are gone

    const auto info = LinesWith(LogLevel::Info, "");
    // Still one line although Open was tried again above: the failure is told once, not per
    // attempt.
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find("silently"), std::string::npos) << info[0];
    // The missing file is still worth knowing about.
    const auto errors = LinesWith(LogLevel::Error, "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Sounds/Effects/no_such_sound\""), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace audiotest
