/*
 * Checks that one feedback player drives its sound, particles and camera shake together, and that
 * IsPlaying and Stop cover whichever of them are set. Sounds are counted on the mixer's channels,
 * particles on the system the player points to, and shakes by the distance of the camera from its
 * resting place. The shake tests run once per camera rig, because a brain that places the camera
 * each frame and a shake that offsets it both write to the same transform.
 */
#include <SDL_mixer.h>

#include <glm/glm.hpp>

#include "engine/audio/FeedbackPlayer.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraBrain.h"
#include "engine/gfx/CameraShake.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/VirtualCamera.h"
#include "tests/engine/audio/AudioTest.h"

namespace audiotest {
namespace {

using engine::FeedbackPlayer;

// Presenting is switched on in the constructor, so it is already set when a test creates its first
// object or runs its first frame.
class FeedbackPlayerTest : public AudioTest {
protected:
    FeedbackPlayerTest() { runtime.SetPresenting(true); }

    // Makes a new object per call. The scene owns it, so the reference is good only while that
    // object lives.
    FeedbackPlayer& Player(const char* name = "Fx") {
        return scene.CreateObject(name).AddComponent<FeedbackPlayer>();
    }
};

TEST_F(FeedbackPlayerTest, LoopingSoundPlaysUntilStopped) {
    UseDriver("dummy");
    FeedbackPlayer& player = Player();
    player.sound = FeedbackPlayer::Sound{.clipPath = "Sounds/Effects/beam_hum", .loop = true};
    EXPECT_FALSE(player.IsPlaying());

    player.Play();
    player.Play();  // still looping: not started twice
    // Without an open device IsPlaying would be false whatever the loop did, so the rest of the
    // test would have no meaning.
    ASSERT_TRUE(engine::AudioSystem::Instance().IsAvailable());
    EXPECT_TRUE(player.IsPlaying());
    // For channel -1 SDL_mixer returns the number of channels now playing, so 1 shows that the
    // second Play took no further channel.
    EXPECT_EQ(Mix_Playing(-1), 1);

    player.Stop();
    // No frame runs between Stop and these checks: the channel has to be free at once.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// The counterpart of the looping case: without loop a second Play takes a second channel instead
// of being ignored.
TEST_F(FeedbackPlayerTest, OneOffSoundsOverlapAndEndByThemselves) {
    UseDriver("dummy");
    FeedbackPlayer& player = Player();
    player.sound =
        FeedbackPlayer::Sound{.clipPath = "Sounds/Effects/mortar_hit", .volumeVariation = 0.3f};
    player.Play();
    player.Play();
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Frames are run along with the waiting, one per 10 ms, for at most about 4 s. The channel
    // count afterwards shows that both sounds had ended, not just one of them.
    EXPECT_TRUE(FramesUntil([&] { return !player.IsPlaying(); }));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// No driver is chosen because the player has no sound to play.
TEST_F(FeedbackPlayerTest, ParticleBurstCountsAsPlaying) {
    auto& particles = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    // Keeps the system from starting by itself in the frame below, so the 12 particles counted
    // later come from Play alone.
    particles.playOnAwake = false;
    particles.emission.burstCount = 12;
    FeedbackPlayer& player = Player();
    player.particles = &particles;
    runtime.Frame(1.0 / 60.0, 1);

    player.Play();
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), 12u);
    EXPECT_TRUE(player.IsPlaying());
    player.Play();  // a fresh burst while the first still emits
    // 12 + 12: a repeated Play adds a burst and leaves the particles already out alone.
    EXPECT_EQ(particles.particleCount(), 24u);

    player.Stop();
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_FALSE(player.IsPlaying());
}

// The main camera placed by a brain through a virtual camera, or standing on its own.
enum class Rig { ShakeAddedAfterBrain, ShakeBeforeBrain, NoBrain };

// Takes Player from the base fixture and the rig from GetParam. A test must call BuildCamera
// before it uses camera.
class CameraShakeTest : public FeedbackPlayerTest, public ::testing::WithParamInterface<Rig> {
protected:
    // Away from the origin, so a camera left at its default position cannot pass the exact
    // comparisons.
    static constexpr glm::vec3 kPlace{3.0f, 12.0f, -7.0f};

    void BuildCamera() {
        engine::GameObject& object = scene.CreateObject("MainCamera");
        // Components are called in creation order, so adding the shake before the brain reverses
        // which of the two acts first in a frame. In the other rigs no shake component is added
        // here, and playing the feedback has to be enough.
        if (GetParam() == Rig::ShakeBeforeBrain) {
            object.AddComponent<engine::CameraShake>();
        }
        camera = &object.AddComponent<engine::Camera>();
        if (GetParam() == Rig::NoBrain) {
            object.transform().localPosition = kPlace;
            return;
        }
        object.AddComponent<engine::CameraBrain>();
        engine::GameObject& vcam = scene.CreateObject("Vcam_TOP");
        // The place is given to the virtual camera and not to the main one, so finding the main
        // camera there shows that the brain moved it.
        vcam.transform().localPosition = kPlace;
        vcam.transform().localRotation = glm::quat(glm::vec3(glm::radians(60.0f), 0.0f, 0.0f));
        vcam.AddComponent<engine::VirtualCamera>();
    }

    engine::Camera* camera = nullptr;
};

TEST_P(CameraShakeTest, MovesTheCameraDuringTheShakeAndPutsItBackExactly) {
    BuildCamera();
    FeedbackPlayer& player = Player();
    player.shake = FeedbackPlayer::Shake{.amplitude = 0.2f, .duration = 0.3f, .frequency = 20.0f};
    runtime.Frame(1.0 / 60.0);
    // The frame above lets the brain place the camera first. Distances measured from an unplaced
    // camera would be wrong.
    ASSERT_EQ(camera->transform().position(), kPlace);
    if (GetParam() == Rig::NoBrain) {
        runtime.time().SetTimeScale(0.0f);  // the shake runs on unscaled time, paused or not
    }
    // The shake must not draw from the runtime's random numbers, or playing an effect would shift
    // the sequence that the game's rules get. The count is compared at the end.
    const auto gameDraws = runtime.random().drawCount();

    player.Play();
    float largest = 0.0f;
    int frames = 0;
    // The limit of 100 frames, about 1.7 s, ends the loop if the shake never stops.
    while (player.IsPlaying() && frames < 100) {
        runtime.Frame(1.0 / 60.0);
        ++frames;
        const float away = glm::length(camera->transform().position() - kPlace);
        largest = std::max(largest, away);
        // The amplitude limits the length of the whole offset, not each axis separately; 1e-5
        // allows for float rounding.
        EXPECT_LE(away, 0.2f + 1e-5f);
    }

    // 0.3 * 60 is 18 frames, with one either way for rounding at the end of the shake.
    EXPECT_GE(frames, 17);  // 0.3 s at 60 frames a second
    EXPECT_LE(frames, 19);
    EXPECT_GT(largest, 0.05f);
    runtime.Frame(1.0 / 60.0);
    // Compared exactly: the offset must leave no rounding residue behind, which would add up over
    // many shakes.
    EXPECT_EQ(camera->transform().position(), kPlace);
    EXPECT_EQ(runtime.random().drawCount(), gameDraws);
}

TEST_P(CameraShakeTest, StopPutsTheCameraBack) {
    BuildCamera();
    FeedbackPlayer& player = Player();
    // Five seconds is 300 frames, so after the two frames below only Stop can have ended the
    // shake.
    player.shake = FeedbackPlayer::Shake{.amplitude = 0.2f, .duration = 5.0f, .frequency = 20.0f};
    runtime.Frame(1.0 / 60.0);
    player.Play();
    runtime.Frame(1.0 / 60.0);
    runtime.Frame(1.0 / 60.0);
    ASSERT_TRUE(player.IsPlaying());
    EXPECT_NE(camera->transform().position(), kPlace);

    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // IsPlaying turns false immediately, while the camera is checked only after one more frame.
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(camera->transform().position(), kPlace);
}

// The generator puts the rig's name in the test name in place of an index. GoogleTest requires
// such names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rigs, CameraShakeTest,
                         ::testing::Values(Rig::ShakeAddedAfterBrain, Rig::ShakeBeforeBrain,
                                           Rig::NoBrain),
                         [](const ::testing::TestParamInfo<Rig>& info) {
                             switch (info.param) {
                                 case Rig::ShakeAddedAfterBrain:
                                     return "ShakeAddedAfterBrain";
                                 case Rig::ShakeBeforeBrain:
                                     return "ShakeBeforeBrain";
                                 case Rig::NoBrain:
                                     return "NoBrain";
                             }
                             // Reached only for a value outside the enum; it gives the lambda a
                             // return on that path too.
                             return "Unknown";
                         });

}  // namespace
}  // namespace audiotest
