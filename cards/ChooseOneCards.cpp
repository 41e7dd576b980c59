/*
 * Fills the cards a player picks one from and carries out the pick. Each card's init finds or
 * takes its configuration row, writes the texts and hooks up the button once; a click then puts
 * the card in the hand through the InputManager and tells the GameManager that the choice is made.
 * An event card also draws its number during init and keeps it, so the click hands over the value
 * the text was filled with. Without a row a click adds no card.
 */
#include "cards/ChooseOneCards.h"

#include <cmath>

#include "cards/EventManager.h"
#include "cards/Event_HandCard.h"
#include "config/GameConfigDataManager.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "ui/SoundManager.h"
#include "world/IslandManager.h"

namespace skerry {

namespace {

// Nearest integer, exact halves to the even neighbour.
float RoundEven(float value) {
    // Follows the current rounding mode, which goes to the even neighbour unless changed: 2.5
    // gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

}  // namespace

// A rate of 0 becomes a word; others are rounded to hundredths, so 0.333 goes to 33.3, then 33,
// then 0.33.
std::string ShotRateText(float shotRate) {
    if (shotRate == 0.0f) {
        return "Continuous";
    }
    return engine::FormatNumber(RoundEven(shotRate * 100.0f) / 100.0f);
}

// The id picks the rule, and ids without one give 0. Only the rules that call Range draw from the
// generator, so adding or dropping a draw can shift later results under the same seed.
float DrawEventValue(const GameConfigDataEntity_Event& row, engine::Random& random,
                     int explorePrice, std::optional<float> stored36) {
    const int id = row.ID;
    if (id >= 1 && id <= 30) {
        return RoundEven(random.Range(row.NumMin, row.NumMax) * 10.0f) / 10.0f;
    }
    if (id == 31) {
        return 0.8f;
    }
    if (id == 34 || id == 41 || id == 42 || id == 43) {
        return RoundEven(random.Range(row.NumMin, row.NumMax));
    }
    if (id == 35) {
        return RoundEven(static_cast<float>(explorePrice) / 2.0f);
    }
    // Builds on the number already stored for this event, cut to a whole: a draw of 3 gives 7 with
    // 4 stored, and 3 with nothing stored.
    if (id == 36) {
        const float drawn = RoundEven(random.Range(row.NumMin, row.NumMax));
        return drawn + (stored36 ? static_cast<float>(static_cast<int>(*stored36)) : 0.0f);
    }
    // Rounds after multiplying, so the result is whole: 0.25 of a price of 50 is 12.5, which gives
    // 12.
    if (id == 40) {
        return RoundEven(random.Range(row.NumMin, row.NumMax) * static_cast<float>(explorePrice));
    }
    return 0.0f;
}

void Btn_ChooseOneCard_Tower::init(int towerTypeID) {
    const GameManager* hub = GameManager::Require(*this, "the tower card is empty");
    _configData = hub != nullptr && hub->GameConfigDataManager
                      ? hub->GameConfigDataManager->GetTowerConfigData(towerTypeID)
                      : nullptr;
    if (_configData == nullptr) {
        runtime().log().Error("Btn_ChooseOneCard_Tower: no tower row for type " +
                              std::to_string(towerTypeID));
        return;
    }
    if (Text_Name) {
        Text_Name->SetText(_configData->NameEN);
    }
    if (Picture) {
        Picture->SetPicture(_configData->CardImgPath);
    }
    if (Text_ATK) {
        Text_ATK->SetText(engine::FormatNumber(_configData->Damage));
    }
    if (Text_RNG) {
        Text_RNG->SetText(engine::FormatNumber(_configData->Radius));
    }
    if (Text_SPD) {
        Text_SPD->SetText(ShotRateText(_configData->ShotRate));
    }
    // init may run again on the same card; the flag keeps a second listener from taking the card
    // twice in one click. The listener reads the row when clicked, so it follows the latest init.
    if (auto* button = GetComponent<engine::Button>(); button != nullptr && !_listening) {
        button->onClick.AddListener([this] { onClickMe(); });
        _listening = true;
    }
}

void Btn_ChooseOneCard_Tower::onClickMe() {
    PlayButtonClick(runtime());
    GameManager* hub = GameManager::Require(*this, "the card is not taken");
    if (hub == nullptr || _configData == nullptr) {
        return;
    }
    if (hub->InputManager) {
        hub->InputManager->AddTowerHandCard(_configData->ID);
    }
    hub->OnOnceChooseOneSuccess();
}

void Btn_ChooseOneCard_Event::init(const GameConfigDataEntity_Event* eventConfigData) {
    _eventConfigData = eventConfigData;
    GameManager* hub = GameManager::Require(*this, "the event card is empty");
    if (hub == nullptr || _eventConfigData == nullptr) {
        return;
    }
    // Without an island manager the price counts as 0, which makes events 35 and 40 worth 0.
    const int price = hub->IslandManager ? hub->IslandManager->MakeIslandNeedCoin() : 0;
    std::optional<float> stored36;
    if (hub->EventManager) {
        if (const std::optional<EventData> event = hub->EventManager->GetEventData(36)) {
            stored36 = event->Num;
        }
    }
    _num = DrawEventValue(*_eventConfigData, runtime().random(), price, stored36);
    if (Text_Name) {
        Text_Name->SetText(_eventConfigData->NameEN);
    }
    if (Text_Intro) {
        Text_Intro->SetText(FillIntro(_eventConfigData->IntroEN, _num));
    }
    if (Picture) {
        Picture->gameObject().SetActive(false);
    }
    if (auto* button = GetComponent<engine::Button>(); button != nullptr && !_listening) {
        button->onClick.AddListener([this] { onClickMe(); });
        _listening = true;
    }
}

void Btn_ChooseOneCard_Event::onClickMe() {
    PlayButtonClick(runtime());
    GameManager* hub = GameManager::Require(*this, "the card is not taken");
    if (hub == nullptr || _eventConfigData == nullptr) {
        return;
    }
    if (hub->InputManager) {
        hub->InputManager->AddEventHandCard(_eventConfigData, _num);
    }
    hub->OnOnceChooseOneSuccess();
}

}  // namespace skerry
