#include "ui/Tower_HandCard.h"

#include <cmath>

#include "ui/CardTexts.h"
#include "ui/Texts.h"

namespace skerry {

namespace {

// ceil(value / ((max - min) / barMax)). The minimum is not subtracted, so the weakest row
// still shows a partly filled bar. A table without spread fills the bar.
void FillBar(engine::Bar* bar, float value, float min, float max) {
    if (bar == nullptr) {
        return;
    }
    const float step = (max - min) / bar->maxValue();
    bar->SetValue(step > 0.0f && std::isfinite(step) ? std::ceil(value / step) : bar->maxValue());
}

}  // namespace

void Tower_HandCard::init(const GameConfigDataEntity_Tower* row,
                          const GameConfigDataManager& config) {
    _configData = row;
    HideUseButton();
    if (_configData == nullptr) {
        return;
    }
    WriteCardTexts(*this, LanguageOf(runtime()));
    if (Picture) {
        Picture->SetPicture(_configData->CardImgPath);
    }
    FillBar(Bar_ATK.get(), _configData->DamageSec, config.TowerDamageMin(),
            config.TowerDamageMax());
    FillBar(Bar_RNG.get(), _configData->Radius, config.TowerRadiusMin(), config.TowerRadiusMax());
    if (_configData->ShotRate == 0.0f) {
        if (Bar_SPD) {
            Bar_SPD->SetValue(std::trunc(Bar_SPD->maxValue()));
        }
    } else {
        FillBar(Bar_SPD.get(), _configData->ShotRate, config.TowerShotRateMin(),
                config.TowerShotRateMax());
    }
}

}  // namespace skerry
