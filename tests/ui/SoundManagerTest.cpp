/*
 * Checks the sound manager that BuildSoundManager adds to a scene, and the temporary objects its
 * effects play from. The first test reads only how the four players are set up. The tests that
 * play an effect choose the "dummy" driver first, then run frames until the object holding the
 * AudioSource is gone. The last one adds a manager without the builder and expects a click to
 * leave the audio system untouched.
 */
#include "engine/audio/AudioSource.h"
#include "prefabs/SoundPrefabs.h"
#include "tests/engine/audio/AudioTest.h"
#include "ui/SoundManager.h"

namespace audiotest {
namespace {

using SoundManagerTest = AudioTest;

TEST_F(SoundManagerTest, BuiltWithItsFourPlayers) {
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    EXPECT_EQ(sounds.gameObject().name(), "SoundManager");
    // Stops the test here if a player is unset, because the lines below read through all four.
    ASSERT_TRUE(sounds.FxPlayer_BGMusic && sounds.FxPlayer_BTNClick &&
                sounds.FxPlayer_Tower_5_OnShot && sounds.FxPlayer_Bullet_Mortar_OnHit);
    EXPECT_EQ(sounds.FxPlayer_BGMusic->sound->clipPath, skerry::sounds::kMusicLoop);
    EXPECT_TRUE(sounds.FxPlayer_BGMusic->sound->loop);
    EXPECT_TRUE(sounds.FxPlayer_BGMusic->sound->music);
    EXPECT_EQ(sounds.FxPlayer_BTNClick->sound->clipPath, skerry::sounds::kBtnClick);
    EXPECT_EQ(sounds.FxPlayer_Tower_5_OnShot->sound->clipPath, skerry::sounds::kMortarShot);
    EXPECT_EQ(sounds.FxPlayer_Bullet_Mortar_OnHit->sound->clipPath, skerry::sounds::kMortarHit);
    ASSERT_TRUE(sounds.FxPlayer_Bullet_Mortar_OnHit->shake.has_value());
    EXPECT_GT(sounds.FxPlayer_Bullet_Mortar_OnHit->shake->amplitude, 0.0f);
    EXPECT_FALSE(sounds.FxPlayer_BTNClick->shake.has_value());
}

TEST_F(SoundManagerTest, PlaySfxPlaysFromANewChildOfWhoThatRemovesItself) {
    UseDriver("dummy");
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    engine::GameObject& tower = scene.CreateObject("Tower");
    tower.CreateChild("Head");

    sounds.PlaySFX("coin", &tower);

    ASSERT_EQ(tower.childCount(), 2);
    // Head is child 0, so the object PlaySFX appends is child 1.
    engine::GameObject* holder = tower.GetChild(1);
    auto* source = holder->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clipPath, "Sounds/Effects/coin");
    EXPECT_TRUE(source->destroyWhenDone);
    // Once this holds, the playing object is destroyed, so neither holder nor source may be used
    // below.
    EXPECT_TRUE(FramesUntil([&] { return tower.childCount() == 1; }));
    EXPECT_EQ(tower.GetChild(0)->name(), "Head");
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SoundManagerTest, PlaySfxWithoutWhoPlaysFromARootObject) {
    UseDriver("dummy");
    skerry::SoundManager& sounds = skerry::BuildSoundManager(scene);
    // Counts only roots that hold an AudioSource, so the manager's own object does not disturb the
    // expected 1.
    const auto roots = [&] {
        int count = 0;
        for (engine::GameObject* root : scene.rootObjects()) {
            count += root->GetComponent<engine::AudioSource>() != nullptr ? 1 : 0;
        }
        return count;
    };
    sounds.PlaySFX("btn_click", nullptr);
    EXPECT_EQ(roots(), 1);
    EXPECT_TRUE(FramesUntil([&] { return roots() == 0; }));
}

TEST_F(SoundManagerTest, ClickWithoutAPlayerDoesNothing) {
    UseDriver("dummy");
    auto& sounds = scene.CreateObject("SoundManager").AddComponent<skerry::SoundManager>();
    sounds.PlayBtnClick();
    runtime.Frame(1.0 / 60.0, 1);
    EXPECT_FALSE(engine::AudioSystem::Instance().IsAvailable());  // nothing asked for sound
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
}  // namespace audiotest
