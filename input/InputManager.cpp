#include "input/InputManager.h"

#include <algorithm>

#include "cards/EventManager.h"
#include "cards/Event_HandCard.h"
#include "cards/Tower_HandCard.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "towers/BuilderTowerManager.h"
#include "ui/Panel_EnemyComing.h"
#include "ui/Panel_Tips.h"
#include "ui/SoundManager.h"
#include "world/IslandManager.h"

namespace skerry {

void InputManager::Awake() {
    if (Btn_StartWave) {
        Btn_StartWave->onClick.AddListener([this] { OnClickBtn_StartWave(); });
    }
    if (Btn_DrawCard) {
        Btn_DrawCard->onClick.AddListener([this] { OnClickBtn_DrawCard(); });
    }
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
        if (const GameManager* hub = GameManager::Require(*this, "the card price is not shown")) {
            // Not "-" + std::to_string(…), which g++ 12 warns about (-Wrestrict) when optimizing.
            std::string price = "-";
            price += std::to_string(hub->GetDrawCardNeedCoin());
            Text_Coin_Btn_DrawCard->SetText(price);
        }
    }
}

void InputManager::OnClickBtn_StartWave() {
    // A second press while the start is pending (a double tap) or the wave is under way would
    // send the wave twice: it is ignored.
    const GameManager* waving = GameManager::instance(runtime());
    if (IsInvoking(kStartWaveCall) ||
        (waving != nullptr && waving->GetGameState() == GameState::ENEMY_MOVING)) {
        return;
    }
    PlayButtonClick(runtime());
    if (const GameManager* hub = GameManager::Require(*this, "the wave does not start")) {
        if (Panel_EnemyComing* coming = hub->Panel_EnemyComing.get()) {
            coming->gameObject().SetActive(true);
            coming->Refresh(kStartWaveDelaySeconds);
        }
    }
    Invoke(kStartWaveCall, kStartWaveDelaySeconds, [this] { __OnClickBtn_StartWaveAfter__(); });
}

void InputManager::OnClickBtn_DrawCard() {
    PlayButtonClick(runtime());
    GameManager* hub = GameManager::Require(*this, "no card is drawn");
    if (hub == nullptr) {
        return;
    }
    const int price = hub->GetDrawCardNeedCoin();
    if (hub->GetCoin() < price) {
        if (hub->Panel_Tips) {
            hub->Panel_Tips->AddTip("Not enough coins.", 3.0f);
        }
    } else {
        hub->SetCoin(hub->GetCoin() - price);
        hub->OnOnceDrawCardSuccess();
    }
    if (Text_Coin_Btn_DrawCard) {
        std::string label = "-";
        label += std::to_string(hub->GetDrawCardNeedCoin());
        Text_Coin_Btn_DrawCard->SetText(label);
    }
}

void InputManager::__OnClickBtn_StartWaveAfter__() {
    GameManager* hub = GameManager::Require(*this, "the wave does not start");
    if (hub != nullptr && hub->EnemyManager) {
        hub->EnemyManager->AllWaitEnemyStart();
    }
}

void InputManager::FixedUpdate() {
    engine::Camera* ripple = CameraRipple.get();
    const engine::VirtualCamera* view = ActiveView();
    if (ripple == nullptr || view == nullptr) {
        return;
    }
    constexpr float kRippleOffset = 25.0f;
    const glm::vec3 viewPosition = view->transform().position();
    engine::Transform& transform = ripple->transform();
    const glm::vec3 own = transform.position();
    transform.SetPosition(
        glm::vec3(viewPosition.x + kRippleOffset, own.y, viewPosition.z + kRippleOffset));
}

engine::VirtualCamera* InputManager::ActiveView() const {
    if (Vcam_TOP && Vcam_TOP->Priority > 0) {
        return Vcam_TOP.get();
    }
    if (Vcam_TOP_Preview_1 && Vcam_TOP_Preview_1->Priority > 0) {
        return Vcam_TOP_Preview_1.get();
    }
    return Vcam_TOP_Preview_2.get();
}

void InputManager::clearSelectedNodeMark() {
    CameraToTop();
    showHandCardScrollView();
}

void InputManager::CameraToTop() {
    if (Vcam_TOP) {
        Vcam_TOP->Priority = kCameraActivePriority;
    }
    for (engine::VirtualCamera* preview : {Vcam_TOP_Preview_1.get(), Vcam_TOP_Preview_2.get()}) {
        if (preview != nullptr) {
            preview->Priority = kCameraInactivePriority;
            preview->Follow = nullptr;
            preview->LookAt = nullptr;
        }
    }
}

float InputManager::PreviewFieldOfView(float nodeCount) {
    if (nodeCount == 0.0f) {
        return 20.0f;
    }
    return std::max((nodeCount + 2.0f) * (6.0f - 0.15f * nodeCount), 2.25f);
}

void InputManager::CameraToTopPreview(engine::GameObject* target, float nodeCount) {
    // Framing another target drops the selection.
    if (engine::GameObject* selected = SelectedNodeTopFacePos();
        selected != nullptr && selected != target) {
        clearSelectedNodeMark();
    }
    if (Vcam_TOP) {
        Vcam_TOP->Priority = kCameraInactivePriority;
    }
    const bool firstIsActive =
        Vcam_TOP_Preview_1 && Vcam_TOP_Preview_1->Priority != kCameraInactivePriority;
    engine::VirtualCamera* chosen =
        firstIsActive ? Vcam_TOP_Preview_2.get() : Vcam_TOP_Preview_1.get();
    engine::VirtualCamera* other =
        firstIsActive ? Vcam_TOP_Preview_1.get() : Vcam_TOP_Preview_2.get();
    if (chosen == nullptr) {
        runtime().log().Error("InputManager: no preview camera to frame a target with");
        return;
    }
    chosen->Priority = kCameraActivePriority;
    chosen->Follow = target;
    chosen->LookAt = target;
    if (Vcam_TOP) {
        chosen->transform().SetPosition(Vcam_TOP->transform().position());
    }
    chosen->fieldOfView = PreviewFieldOfView(nodeCount);
    if (other != nullptr) {
        other->Priority = kCameraInactivePriority;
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

void InputManager::RemoveSelectedHandCard() {
    std::vector<engine::GameObject*> selected;
    for (HandCardBase* card : HandCards()) {
        if (card->GetSelected()) {
            selected.push_back(&card->gameObject());
        }
    }
    for (engine::GameObject* card : selected) {
        runtime().Destroy(*card);
    }
}

void InputManager::UseEventrHandCard(Event_HandCard& card) {
    GameManager* hub = GameManager::Require(*this, "the event card does nothing");
    const GameConfigDataEntity_Event* row = card.ConfigData();
    if (hub != nullptr && row != nullptr && row->ID >= 1) {
        const int id = row->ID;
        const float v = card.EventNum();
        const int tower = row->NeedTower;
        BuilderTowerManager* builder = hub->BuilderTowerManager.get();
        EventManager* events = hub->EventManager.get();
        if (id <= 31 && builder != nullptr) {
            if (id <= 8) {
                builder->AddDamageForBuilt(tower, v);
            } else if (id == 9) {
                builder->AddDamageForAllBuilt(v);
            } else if (id <= 17) {
                builder->AddRadiusForBuilt(tower, v);
            } else if (id == 18) {
                builder->AddRadiusForAllBuilt(v);
            } else if (id <= 26) {
                builder->AddShotRateForBuilt(tower, v);
            } else if (id == 27) {
                builder->AddShotRateForAllBuilt(v);
            } else if (id <= 30) {
                builder->AddBulletRadiusForBuilt(tower, v);
            } else {
                builder->AddSlowSpeedPercentForBuilt(tower, v);
            }
        } else if (events != nullptr &&
                   (id == 32 || id == 33 || id == 37 || id == 38 || id == 39)) {
            events->SetEventData(id);
        } else if (events != nullptr && (id == 34 || id == 36 || id == 43)) {
            events->SetEventData(id, v);
        } else if (id == 35) {
            hub->SetCoin(hub->GetCoin() + static_cast<int>(v));
        } else if (id == 40 && events != nullptr) {
            events->SetEventData(id, v);
            if (hub->IslandManager) {
                hub->IslandManager->UpdateAllIslandOutletDataList();
            }
        } else if (id == 41) {
            hub->SetHP(hub->GetHP() + v);
        } else if (id == 42) {
            hub->AddHPMax(v);
        }
    }
    RemoveSelectedHandCard();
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
    const GameManager* hub = GameManager::instance(runtime());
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
    const GameManager* hub = GameManager::instance(runtime());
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
