#pragma once

#include "ui/GameSettings.h"

#include <string>

#include "config/GameConfigData.h"
#include "config/GameConfigDataManager.h"

namespace skerry {

// What a tower card says about its tower, the same wherever the card is shown (the offer, the
// hand): the attack, range and rate as numbers and as the fill of a bar of `barMax`.
//
// The attack is the damage per second (`DamageSec`), the one figure that compares a tower that
// shoots now and then with one that hurts without pause; the bar's scale is the spread of that
// column over the tower table. A bar's value is ceil(value / ((max - min) / barMax)), the
// minimum not subtracted, at most `barMax`; a table without spread fills the bar. A tower that
// acts without pause (rate 0) shows a full speed bar.
struct TowerCardFigures {
    float attackBar = 0.0f;
    float rangeBar = 0.0f;
    float speedBar = 0.0f;
    std::string attackText;  // "8/s"
    std::string rangeText;   // "2.5"
    std::string speedText;   // "0.4", or "Continuous"
};

// The texts in `language`.
TowerCardFigures CardFigures(const GameConfigDataEntity_Tower& row,
                             const GameConfigDataManager& config, float barMax,
                             Language language = Language::English);

// One short line on what a tower type is good at, or the empty text for an unknown type.
std::string TowerStrength(int towerTypeId, Language language = Language::English);

}  // namespace skerry
