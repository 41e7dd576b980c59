#pragma once

namespace skerry {

enum class GameState : int {
    IDLE = 0,          // between waves: enemies wait at the outlets, the player builds
    ENEMY_MOVING = 1,  // a wave is under way
    GAME_OVER = 2,     // the home's health reached zero; game time is stopped
};

const char* GameStateName(GameState state);

}  // namespace skerry
