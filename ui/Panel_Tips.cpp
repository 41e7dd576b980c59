/*
 * Makes a new tip object under this one for each call and hands it its text and showing time.
 */
#include "ui/Panel_Tips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/Tip.h"

namespace skerry {

void Panel_Tips::AddTip(const std::string& tipStr, float showSec) {
    const GameManager* hub = GameManager::instance(runtime());
    // Without a hub or its prefabs the template is null; if no object comes back, the tip is
    // dropped.
    engine::GameObject* tip = runtime().Instantiate(
        hub != nullptr && hub->Prefabs ? hub->Prefabs->Tip : nullptr, &gameObject());
    if (tip == nullptr) {
        return;
    }
    tip->transform().localScale = glm::vec3(1.0f);
    if (auto* component = tip->GetComponent<Tip>()) {
        component->init(tipStr, showSec);
    }
}

}  // namespace skerry
