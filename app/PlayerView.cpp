/*
 * Looks up parts of a running game and turns their places into window coordinates. The lookups
 * walk the runtime's live components or the active scene's root objects and stop at the first
 * match. The functions that give map positions go through the camera held by the input manager, so
 * before one exists they fall back to an empty result or to the middle of the window. Nothing is
 * cached: a call searches again, and callers must check for null, (-1, -1) or an empty optional.
 */
#include "app/PlayerView.h"

#include <limits>

#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerOverUi.h"
#include "engine/widgets/RectTransform.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "ui/HandView.h"
#include "ui/Hud.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

const engine::Camera* MainCameraOf(GameSession& session) {
    const InputManager* input = InputOf(session.runtime());
    return input != nullptr ? input->MainCamera.get() : nullptr;
}

}  // namespace

Hud* HudOf(engine::Runtime& runtime) {
    // The body returns on its first pass: this is how the first element is taken, and an empty
    // range falls through to null.
    for (Hud* hud : runtime.All<Hud>()) {
        return hud;
    }
    return nullptr;
}

InputManager* InputOf(engine::Runtime& runtime) {
    for (InputManager* input : runtime.All<InputManager>()) {
        return input;
    }
    return nullptr;
}

HandCardBase* HandCardWidget(engine::Runtime& runtime, std::size_t index) {
    if (runtime.activeScene() == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* root : runtime.activeScene()->rootObjects()) {
        if (const auto* view = root->GetComponentInChildren<HandView>(true)) {
            // The first hand view found settles the answer, even when it has no card at this
            // index; later roots are not searched.
            return view->CardWidget(index);
        }
    }
    return nullptr;
}

engine::Button* FindInteractableButton(engine::Runtime& runtime, const std::string& name) {
    if (runtime.activeScene() == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* root : runtime.activeScene()->rootObjects()) {
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            // Both tests must hold for the same button, so a disabled button does not hide an
            // enabled one of the same name further on.
            if (button->gameObject().name() == name && button->IsInteractable()) {
                return button;
            }
        }
    }
    return nullptr;
}

glm::vec2 CentreOf(const engine::Component& widget) {
    const auto* rect = widget.gameObject().GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->screenRect().center() : glm::vec2(-1.0f);
}

glm::vec2 WindowPointOf(GameSession& session, const glm::vec3& world) {
    const engine::Camera* camera = MainCameraOf(session);
    if (camera == nullptr) {
        return glm::vec2(-1.0f);
    }
    // The camera's image may differ in size from the window, so each axis is scaled by window over
    // image. With an image 640 wide in a window 1280 wide, x = 100 becomes 200. The depth in z is
    // dropped.
    const glm::vec3 projected = camera->WorldToScreenPoint(world);
    return glm::vec2(projected) * glm::vec2(static_cast<float>(session.window().width()) /
                                                static_cast<float>(camera->pixelWidth()),
                                            static_cast<float>(session.window().height()) /
                                                static_cast<float>(camera->pixelHeight()));
}

Node* FreeGroundNearTheExit(GameManager& hub) {
    if (!hub.IslandManager) {
        return nullptr;
    }
    Island* home = hub.IslandManager->GetIslandByRowAndColIndex(0, 0);
    if (home == nullptr || home->EndPosList().empty()) {
        return nullptr;
    }
    // A home with several road ends is measured from the first one in the list.
    const auto& exit = *home->EndPosList().front();
    const glm::vec2 end(exit.RowIndex, exit.ColIndex);
    Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (int row = 0; row < hub.IslandManager->IslandRowCount; ++row) {
        for (int col = 0; col < hub.IslandManager->IslandColCount; ++col) {
            Node* node = home->GetNodeByRowAndCol(row, col);
            if (node == nullptr || node->data->WalkAble != NodeData::kGround ||
                node->GetTower() != nullptr) {
                continue;
            }
            const float distance = glm::distance(glm::vec2(row, col), end);
            // Distance is a straight line counted in cells. With the end at (5, 8), a free cell at
            // (4, 7) is about 1.41 away and beats (5, 6) at 2. The strict comparison keeps the
            // earlier cell on a tie, so (4, 8) wins over (6, 8) and the choice is repeatable.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = node;
            }
        }
    }
    return best;
}

glm::vec2 MapBandMiddle(GameSession& session) {
    const engine::Camera* camera = MainCameraOf(session);
    const glm::vec4 area =
        camera != nullptr ? camera->framedArea : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    // The area holds two opposite corners as fractions of the window, so half their sum is the
    // middle. In a 1280 x 720 window, (0, 0.2, 1, 0.9) gives (640, 396), and the full-window
    // fallback gives (640, 360).
    return {0.5f * (area.x + area.z) * static_cast<float>(session.window().width()),
            0.5f * (area.y + area.w) * static_cast<float>(session.window().height())};
}

std::optional<glm::vec2> OpenSea(GameSession& session) {
    const engine::Camera* camera = MainCameraOf(session);
    if (camera == nullptr) {
        return std::nullopt;
    }
    const float w = static_cast<float>(session.window().width());
    const float h = static_cast<float>(session.window().height());
    // Four spots close to the side edges are tried in this order; at 1280 x 720 the first is
    // (102.4, 288). The first that passes is returned, and none is when all four fail.
    for (const glm::vec2 at : {glm::vec2(0.08f * w, 0.4f * h), glm::vec2(0.92f * w, 0.4f * h),
                               glm::vec2(0.08f * w, 0.25f * h), glm::vec2(0.92f * w, 0.25f * h)}) {
        engine::RaycastHit hit;
        // The order matters: hit is read only after the raycast has reported one. The sea is
        // recognised by its object's name, so renaming that object would leave this function with
        // no result.
        if (!engine::PointerOverUi(session.runtime(), at, InputManager::kPassThroughPrefix) &&
            engine::Physics::Raycast(session.runtime(), camera->ScreenPointToRay(at),
                                     engine::Physics::kUnlimited, hit) &&
            hit.collider->gameObject().name() == "Sea") {
            return at;
        }
    }
    return std::nullopt;
}

}  // namespace skerry
