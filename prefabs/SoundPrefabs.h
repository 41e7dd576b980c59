#pragma once

#include "engine/core/Scene.h"
#include "ui/SoundManager.h"

namespace skerry {

// The sounds of the game, as resource paths ("Sounds/Effects/X" is assets/sounds/Effects/X.wav;
// tools/make_sounds.sh makes them).
namespace sounds {
inline constexpr const char* kBtnClick = "Sounds/Effects/btn_click";
inline constexpr const char* kArrowShot = "Sounds/Effects/arrow_shot";
inline constexpr const char* kBeamHum = "Sounds/Effects/beam_hum";
inline constexpr const char* kBlast = "Sounds/Effects/blast";
inline constexpr const char* kFlame = "Sounds/Effects/flame";
inline constexpr const char* kMortarShot = "Sounds/Effects/mortar_shot";
inline constexpr const char* kMortarHit = "Sounds/Effects/mortar_hit";
inline constexpr const char* kIceShot = "Sounds/Effects/ice_shot";
inline constexpr const char* kSlowAura = "Sounds/Effects/slow_aura";
inline constexpr const char* kSniperShot = "Sounds/Effects/sniper_shot";
inline constexpr const char* kEnemyHit = "Sounds/Effects/enemy_hit";
inline constexpr const char* kEnemyDeath = "Sounds/Effects/enemy_death";
inline constexpr const char* kCoin = "Sounds/Effects/coin";
inline constexpr const char* kHomeDamage = "Sounds/Effects/home_damage";
inline constexpr const char* kWaveStart = "Sounds/Effects/wave_start";
inline constexpr const char* kVictory = "Sounds/Effects/victory";
inline constexpr const char* kGameOver = "Sounds/Effects/game_over";
inline constexpr const char* kMusicLoop = "Sounds/Music/sea_loop";
}  // namespace sounds

// The "SoundManager" object with its four players, each on a child of its own name: the button
// click, the mortar tower's shot, the mortar shell's impact with a small shake of the camera,
// and the background music loop.
SoundManager& BuildSoundManager(engine::Scene& scene);

}  // namespace skerry
