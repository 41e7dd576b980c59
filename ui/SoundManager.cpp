/*
 * Starts the music unless it is already playing, plays the button click, and makes a new audio
 * source for each one-off effect. The free function reaches the click player through the game
 * manager and stays silent if any link is missing.
 */
#include "ui/SoundManager.h"

#include "game/GameManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"

namespace skerry {

void SoundManager::Start() {
    if (engine::FeedbackPlayer* music = FxPlayer_BGMusic.get(); music && !music->IsPlaying()) {
        music->Play();
    }
}

void SoundManager::PlayBtnClick() {
    if (engine::FeedbackPlayer* click = FxPlayer_BTNClick.get()) {
        click->Play();
    }
}

void SoundManager::PlaySFX(const std::string& nameStr, engine::GameObject* who) {
    // The holder is created in the scene of its parent, which may differ from this component's
    // scene.
    engine::Scene& scene = who != nullptr ? who->scene() : gameObject().scene();
    engine::GameObject& holder = scene.CreateObject("SFX_" + nameStr, who);
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.clipPath = kEffectsPath + nameStr;
    source.destroyWhenDone = true;
    source.Play();
}

void PlayButtonClick(const engine::Runtime& runtime) {
    const GameManager* hub = GameManager::instance(runtime);
    SoundManager* sounds = hub != nullptr ? hub->SoundManager.get() : nullptr;
    if (sounds != nullptr && sounds->FxPlayer_BTNClick) {
        sounds->FxPlayer_BTNClick->Play();
    }
}

}  // namespace skerry
