/*
 * Builds the sound manager's object, with a child for each player, and stores the players'
 * addresses in the manager's fields. AddPlayer fills in the clip and volume, and BuildSoundManager
 * then adds what differs, such as looping or a shake. The players belong to the scene's objects;
 * the manager just points at them.
 */
#include "prefabs/SoundPrefabs.h"

#include "engine/core/Runtime.h"

namespace skerry {

namespace {

engine::FeedbackPlayer& AddPlayer(engine::GameObject& owner, const char* name, const char* clipPath,
                                  float volume) {
    auto& player = owner.CreateChild(name).AddComponent<engine::FeedbackPlayer>();
    // This must come first: callers go on to edit the settings through sound->.
    player.sound = engine::FeedbackPlayer::Sound{.clipPath = clipPath, .volume = volume};
    return player;
}

}  // namespace

SoundManager& BuildSoundManager(engine::Scene& scene) {
    // Held until the function returns, so it spans both the creation of the objects and the wiring
    // of the manager's fields.
    engine::Runtime::ConstructionScope scope(scene.runtime());
    engine::GameObject& object = scene.CreateObject("SoundManager");
    auto& manager = object.AddComponent<SoundManager>();

    engine::FeedbackPlayer& music =
        AddPlayer(object, "FxPlayer_BGMusic", sounds::kMusicLoop, 0.55f);
    music.sound->loop = true;
    music.sound->music = true;
    manager.FxPlayer_BGMusic = &music;

    manager.FxPlayer_BTNClick = &AddPlayer(object, "FxPlayer_BTNClick", sounds::kBtnClick, 0.8f);

    engine::FeedbackPlayer& shot =
        AddPlayer(object, "FxPlayer_Tower_5_OnShot", sounds::kMortarShot, 0.7f);
    shot.sound->volumeVariation = 0.2f;
    manager.FxPlayer_Tower_5_OnShot = &shot;

    engine::FeedbackPlayer& hit =
        AddPlayer(object, "FxPlayer_Bullet_Mortar_OnHit", sounds::kMortarHit, 0.8f);
    // The volume varies by 0.25 so that repeated impacts do not sound identical.
    hit.sound->volumeVariation = 0.25f;
    hit.shake =
        engine::FeedbackPlayer::Shake{.amplitude = 0.12f, .duration = 0.3f, .frequency = 24.0f};
    manager.FxPlayer_Bullet_Mortar_OnHit = &hit;
    return manager;
}

}  // namespace skerry
