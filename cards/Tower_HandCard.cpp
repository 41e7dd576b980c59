/*
 * Fills a tower card from its table row and passes a click on its use button to the InputManager.
 * The bars need both the row and the table-wide minimum and maximum that GameConfigDataManager
 * gathered, so that manager must have woken before init runs.
 */
#include "cards/Tower_HandCard.h"

#include <cmath>
#include <string>

#include "config/GameConfigDataManager.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "ui/SoundManager.h"

namespace skerry {

namespace {

// ceil(value / ((max - min) / barMax)). The minimum is not subtracted, so the weakest row
// still shows a partly filled bar. A table without spread fills the bar.
void FillBar(engine::Bar* bar, float value, float min, float max) {
    if (bar == nullptr) {
        return;
    }
    // With values from 10 to 50 and a bar of 10 steps, step is 4 and the value 10 gives ceil(2.5)
    // = 3. A bar maximum of 0 makes step infinite or not a number, which the isfinite test
    // catches.
    const float step = (max - min) / bar->maxValue();
    bar->SetValue(step > 0.0f && std::isfinite(step) ? std::ceil(value / step) : bar->maxValue());
}

}  // namespace

void Tower_HandCard::init(int TowerTypeID) {
    // Wired before the row lookup, so the button answers even if the type is unknown; the flag
    // keeps a repeated init from adding a second listener.
    if (Btn_Use && !_listening) {
        Btn_Use->onClick.AddListener([this] { onClickBtn_Use(); });
        _listening = true;
    }
    GameManager* hub = GameManager::instance(runtime());
    const GameConfigDataManager* config =
        hub != nullptr ? hub->GameConfigDataManager.get() : nullptr;
    _configData = config != nullptr ? config->GetTowerConfigData(TowerTypeID) : nullptr;
    // A row can come just from a config, so past this check config is not null either, and the
    // bars below rely on that.
    if (_configData == nullptr) {
        runtime().log().Error("Tower_HandCard: no tower row for type " +
                              std::to_string(TowerTypeID));
        return;
    }
    if (Text_Name) {
        Text_Name->SetText(_configData->NameEN);
    }
    if (Picture) {
        Picture->SetPicture(_configData->CardImgPath);
    }
    FillBar(Bar_ATK.get(), _configData->DamageSec, config->TowerDamageMin(),
            config->TowerDamageMax());
    FillBar(Bar_RNG.get(), _configData->Radius, config->TowerRadiusMin(), config->TowerRadiusMax());
    // A rate of 0 means continuous fire, as ShotRateText shows it. Scaled like the others it would
    // give an empty bar, so it gets a full one.
    if (_configData->ShotRate == 0.0f) {
        if (Bar_SPD) {
            Bar_SPD->SetValue(std::trunc(Bar_SPD->maxValue()));
        }
    } else {
        FillBar(Bar_SPD.get(), _configData->ShotRate, config->TowerShotRateMin(),
                config->TowerShotRateMax());
    }
    HideUseButton();
}

void Tower_HandCard::onClickBtn_Use() {
    PlayButtonClick(runtime());
    if (GameManager* hub = GameManager::Require(*this, "the tower card is not used")) {
        if (hub->InputManager) {
            hub->InputManager->UseTowerHandCard();
        }
    }
}

}  // namespace skerry
