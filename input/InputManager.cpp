#include "input/InputManager.h"

#include "cards/Event_HandCard.h"
#include "cards/Tower_HandCard.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"

namespace skerry {

void InputManager::Awake() {
    showHandCardScrollView();
    // The scene may hold placeholder cards; a match starts with an empty hand.
    if (engine::GameObject* content = HandCard_Content.get()) {
        for (engine::GameObject* card : content->children()) {
            runtime().Destroy(*card);
        }
    }
}

void InputManager::Start() {
    if (Text_Coin_Btn_DrawCard) {
        if (const GameManager* hub = GameManager::instance()) {
            // Not "-" + std::to_string(…), which g++ 12 warns about (-Wrestrict) when optimizing.
            std::string price = "-";
            price += std::to_string(hub->GetDrawCardNeedCoin());
            Text_Coin_Btn_DrawCard->SetText(price);
        }
    }
}

void InputManager::showHandCardScrollView() {
    if (Panel_Handcard) {
        Panel_Handcard->SetActive(true);
    }
    if (Panel_TowerInfo) {
        Panel_TowerInfo->SetActive(false);
    }
}

engine::GameObject* InputManager::AddHandCard(const engine::TemplateRef& cardTemplate,
                                              const char* what) {
    engine::GameObject* content = HandCard_Content.get();
    if (content == nullptr || !cardTemplate) {
        runtime().log().Error(std::string("InputManager: cannot add a ") + what +
                              " card: the hand or the card template is missing");
        return nullptr;
    }
    engine::GameObject& card = runtime().Instantiate(*cardTemplate, content);
    card.SetAsFirstSibling();
    card.transform().localScale = glm::vec3(1.0f);
    return &card;
}

void InputManager::AddTowerHandCard(int TowerTypeID) {
    const GameManager* hub = GameManager::instance();
    engine::GameObject* card =
        AddHandCard(hub ? hub->PrefabDatabase.Tower_HandCard : nullptr, "tower");
    if (card == nullptr) {
        return;
    }
    if (auto* towerCard = card->GetComponent<Tower_HandCard>()) {
        towerCard->init(TowerTypeID);
    }
}

void InputManager::AddTowerHandCard(int TowerTypeID, int num) {
    for (int i = 0; i < num; ++i) {
        AddTowerHandCard(TowerTypeID);
    }
}

void InputManager::AddEventHandCard(const GameConfigDataEntity_Event* eventConfigData,
                                    float eventNum) {
    const GameManager* hub = GameManager::instance();
    engine::GameObject* card =
        AddHandCard(hub ? hub->PrefabDatabase.Event_HandCard : nullptr, "event");
    if (card == nullptr) {
        return;
    }
    if (auto* eventCard = card->GetComponent<Event_HandCard>()) {
        eventCard->init(eventConfigData, eventNum);
    }
}

std::vector<HandCardBase*> InputManager::HandCards() const {
    std::vector<HandCardBase*> cards;
    if (const engine::GameObject* content = HandCard_Content.get()) {
        for (engine::GameObject* child : content->children()) {
            if (auto* card = child->GetComponent<HandCardBase>()) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

}  // namespace skerry
