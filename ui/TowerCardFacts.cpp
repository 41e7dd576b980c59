/*
 * Turns one tower row into what a card draws: three bar fills, scaled by the spread the config
 * manager reports for each column, and three texts, two of them put into the asked language.
 * CardFigures gathers them, with BarValue doing the scaling; TowerStrength is a separate lookup by
 * type id. Nothing is kept between calls, so the figures can be asked for again with another bar
 * size.
 */
#include "ui/TowerCardFacts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "cards/EventCatalogue.h"
#include "engine/core/Format.h"
#include "ui/Texts.h"

namespace skerry {

namespace {

// What each tower kind does best, by tower type id.
constexpr std::array<std::pair<int, const char*>, 8> kStrengths = {{
    {1, "Good at: steady hits on one enemy at a time."},
    {2, "Good at: wearing down one tough enemy without pause."},
    {3, "Good at: crowds that walk right past it."},
    {4, "Good at: packed groups; the fire spreads to neighbours."},
    {5, "Good at: groups far away; too slow for lone runners."},
    {6, "Good at: holding back the enemies nearest your home."},
    {7, "Good at: keeping enemies longer under your other towers."},
    {8, "Good at: one huge hit on a tough enemy, from afar."},
}};

float BarValue(float value, float min, float max, float barMax) {
    const float step = (max - min) / barMax;
    // Written as a negation so that a NaN step is caught too. A max at or below min ends here, and
    // so does a barMax of 0.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        return barMax;
    }
    // With min 2, max 10 and barMax 4 the step is 2: a value of 5 gives ceil(2.5) = 3, and 10
    // gives 5, cut to 4.
    return std::clamp(std::ceil(value / step), 0.0f, barMax);
}

}  // namespace

TowerCardFigures CardFigures(const GameConfigDataEntity_Tower& row,
                             const GameConfigDataManager& config, float barMax, Language language) {
    TowerCardFigures figures;
    figures.attackBar =
        BarValue(row.DamageSec, config.TowerDamageMin(), config.TowerDamageMax(), barMax);
    figures.rangeBar =
        BarValue(row.Radius, config.TowerRadiusMin(), config.TowerRadiusMax(), barMax);
    // Rate 0 is answered first, because BarValue would turn it into an empty bar wherever the
    // table has a spread.
    figures.speedBar = row.ShotRate == 0.0f ? std::trunc(barMax)
                                            : BarValue(row.ShotRate, config.TowerShotRateMin(),
                                                       config.TowerShotRateMax(), barMax);
    figures.attackText = Text("{}/s", language, {engine::FormatNumber(row.DamageSec)});
    figures.rangeText = engine::FormatNumber(row.Radius);
    figures.speedText = Text(ShotRateText(row.ShotRate), language);
    return figures;
}

std::string TowerStrength(int towerTypeId, Language language) {
    for (const auto& [id, line] : kStrengths) {
        if (id == towerTypeId) {
            return Text(line, language);
        }
    }
    return {};
}

}  // namespace skerry
