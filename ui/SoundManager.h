#pragma once

#include <string>

#include "engine/audio/FeedbackPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace skerry {

// The game scene's shared sound and effect players. The background music starts with the scene.
class SoundManager : public engine::Component {
public:
    using ListedAs = SoundManager;

    static constexpr const char* kEffectsPath = "Sounds/Effects/";

    engine::Ref<engine::FeedbackPlayer> FxPlayer_BGMusic;
    engine::Ref<engine::FeedbackPlayer> FxPlayer_BTNClick;
    engine::Ref<engine::FeedbackPlayer> FxPlayer_Tower_5_OnShot;
    engine::Ref<engine::FeedbackPlayer> FxPlayer_Bullet_Mortar_OnHit;

    void PlayBtnClick();
    // A one-off effect, the sound at "Sounds/Effects/" + nameStr, from a new audio source under
    // `who` (a root of this scene when nullptr) that removes itself once played out.
    void PlaySFX(const std::string& nameStr, engine::GameObject* who);

protected:
    void Start() override;
};

// Plays the button-click feedback player of the runtime's sound manager, when there is one:
// every button handler of the HUD panels starts with it.
void PlayButtonClick(const engine::Runtime& runtime);

}  // namespace skerry
