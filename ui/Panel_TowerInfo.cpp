/*
 * Fills the labels from two sources: the tower's config row gives the base figures, the built
 * tower itself the bonuses beside them. Nothing is watched, so the figures are as fresh as the
 * last refresh.
 */
#include "ui/Panel_TowerInfo.h"

#include <cmath>

#include "engine/core/Format.h"
#include "towers/TowerBase.h"
#include "ui/Texts.h"
#include "ui/TowerCardFacts.h"

namespace skerry {

namespace {

// In the default rounding mode halves go to the even digit: 0.125 becomes 12.5, then 12, so 0.12.
float Round2(float value) {
    return std::nearbyint(value * 100.0f) / 100.0f;
}

void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* alive = label.get()) {
        alive->SetText(text);
    }
}

std::string PlusText(float value) {
    std::string text = "+";
    text += engine::FormatNumber(value);
    return text;
}

}  // namespace

std::string BonusText(float bonus) {
    return bonus != 0.0f ? PlusText(Round2(bonus)) : std::string();
}

void Panel_TowerInfo::refresh(const TowerBase& tower) {
    const GameConfigDataEntity_Tower* row = tower.ConfigData();
    // Without a row the panel keeps what it showed before.
    if (row == nullptr) {
        return;
    }
    if (Image_Tower) {
        Image_Tower->SetPicture(row->CardImgPath);
    }
    Write(Text_Name, TowerName(*row, LanguageOf(runtime())));
    Write(Text_RNG, engine::FormatNumber(row->Radius));
    Write(Text_SPD, engine::FormatNumber(row->ShotRate));
    // These two rows show DamageSec and its bonus in place of Damage.
    const bool perSecond = row->ID == 2 || row->ID == 4;
    Write(Text_ATK, perSecond ? Text(runtime(), "{}/sec", {engine::FormatNumber(row->DamageSec)})
                              : engine::FormatNumber(row->Damage));
    Write(Text_ATK_Add, BonusText(perSecond ? tower.EventDamageSec() : tower.EventDamage()));
    const bool rangeBonus = tower.EventRadius() != 0.0f || tower.NodeAddRadius() != 0.0f;
    // Only the event part is rounded: 0.126 with a node bonus of 0.5 gives 0.13 + 0.5 = 0.63.
    Write(Text_RNG_Add, rangeBonus ? PlusText(Round2(tower.EventRadius()) + tower.NodeAddRadius())
                                   : std::string());
    Write(Text_SPD_Add, BonusText(tower.EventShotRate()));
}

}  // namespace skerry
