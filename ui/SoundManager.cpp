/*
 * Plays the shared music and click feedback through optional references, and makes a short-lived
 * audio object for each one-off effect.
 */
#include "ui/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace skerry {

void SoundManager::Start() {
    // Music that is already playing is left alone, not started again.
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
    // The new object is created in the scene of its parent, which need not be this manager's.
    engine::Scene& scene = who != nullptr ? who->scene() : gameObject().scene();
    engine::GameObject& holder = scene.CreateObject("SFX_" + nameStr, who);
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.clipPath = kEffectsPath + nameStr;
    source.destroyWhenDone = true;
    source.Play();
}

void PlayButtonClick(const engine::Runtime& runtime) {
    for (SoundManager* sounds : runtime.All<SoundManager>()) {
        if (sounds->FxPlayer_BTNClick) {
            sounds->FxPlayer_BTNClick->Play();
        }
        // Ends after the first manager listed, even if it has no click player.
        return;
    }
}

}  // namespace skerry
