/*
 * Turns the primary pointer's state into presses, drags and clicks. Update starts a press from the
 * topmost hit, tracks it each frame and ends it on release or loss. The pressed selectable and the
 * scroll strip are both remembered from the start, and whichever way the pointer moves decides
 * between a click and a drag.
 */
#include "engine/widgets/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PointerInput.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/PhysicsRaycaster.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/UiLayout.h"

namespace engine {

namespace {

// Screen pixels per canvas unit for the object, or 1 when it has no RectTransform or canvas.
float CanvasScale(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    const Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

void EventSystem::OnDisable() {
    ReleasePressed();
    // The strip is told that its drag ended before dragging_ and scroll_ are cleared, since both
    // are needed to know that.
    if (ScrollView* strip = scroll_.get(); strip != nullptr && dragging_) {
        strip->OnEndDrag();
    }
    pressActive_ = false;
    dragging_ = false;
    scroll_.reset();
}

EventSystem* EventSystem::current(Runtime& runtime) {
    EventSystem* found = nullptr;
    for (EventSystem* system : runtime.All<EventSystem>()) {
        if (!system->isActiveAndEnabled()) {
            continue;
        }
        if (&system->gameObject().scene() == runtime.activeScene()) {
            return system;
        }
        // Remembers the first enabled system as the fallback when the active scene has none.
        if (found == nullptr) {
            found = system;
        }
    }
    return found;
}

std::vector<UiHit> EventSystem::RaycastAll(const glm::vec2& screenPoint) const {
    std::vector<UiHit> hits;
    const std::vector<UiDrawItem> items = UiLayout::DrawList(runtime());
    // Walks the draw list backwards, because what is drawn last lies on top. A clipped graphic
    // takes the pointer only inside its clip rectangle, even where its own rectangle reaches
    // further.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!item->graphic->raycastTarget || !item->screenRect.Contains(screenPoint) ||
            (item->clipped && !item->clipRect.Contains(screenPoint))) {
            continue;
        }
        const bool world = item->canvas->renderMode == CanvasRenderMode::WorldSpace;
        hits.push_back(UiHit{&item->graphic->gameObject(), item->graphic, UiHit::Module::Graphic,
                             world ? item->canvas->projectedDepth() : 0.0f});
    }
    for (const PhysicsRaycaster* raycaster : PhysicsRaycaster::Of(runtime())) {
        for (const UiHit& hit : raycaster->Raycast(screenPoint)) {
            hits.push_back(hit);
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
    const PointerInput& input = runtime().Get<PointerInput>();
    return IsPointerOverGameObject(input.touchCount() > 0 ? input.touch(0).position
                                                          : input.primaryPosition());
}

bool EventSystem::IsPointerOverGameObject(const glm::vec2& screenPoint) const {
    return !RaycastAll(screenPoint).empty();
}

void EventSystem::Update() {
    // Only the current system routes input, so several enabled ones do not handle the same press.
    if (current(runtime()) != this) {
        return;
    }
    const PointerInput& input = runtime().Get<PointerInput>();
    // These steps run in sequence within one update, so a tap that goes down and up in the same
    // frame still begins, is tracked and ends here.
    if (input.primaryPressedThisFrame()) {
        BeginPress(input.primaryPressPosition());
    }
    if (!pressActive_) {
        return;
    }
    TrackPress(input.primaryPosition());
    if (input.primaryReleasedThisFrame()) {
        EndPress(input.primaryPosition(), input.primaryCancelledThisFrame());
    } else if (!input.primaryHeld()) {
        EndPress(input.primaryPosition(), true);  // lost without a release we saw
    }
}

void EventSystem::BeginPress(const glm::vec2& at) {
    ReleasePressed();
    pressActive_ = true;
    dragging_ = false;
    pressPosition_ = at;
    lastPosition_ = at;
    scroll_.reset();

    const std::vector<UiHit> hits = RaycastAll(at);
    // The press stays active without a target, and tracking and ending it then affect no widget.
    if (hits.empty()) {
        return;
    }
    bool selectableFound = false;
    // Only the topmost hit counts, and the walk climbs from it to the root. The selectable and the
    // strip are sought independently, so a button inside a strip can be pressed and still give way
    // to scrolling.
    for (GameObject* object = hits.front().gameObject; object != nullptr;
         object = object->parent()) {
        if (!selectableFound) {
            if (auto* selectable = object->GetComponent<Selectable>();
                selectable != nullptr && selectable->isActiveAndEnabled()) {
                // Set even when the selectable is not interactable, so the press does not fall
                // through to one further up.
                selectableFound = true;
                if (selectable->IsInteractable()) {
                    pressed_ = selectable;
                    selectable->SetPressed(true);
                }
            }
        }
        if (!scroll_) {
            if (auto* strip = object->GetComponent<ScrollView>();
                strip != nullptr && strip->isActiveAndEnabled()) {
                scroll_ = strip;
            }
        }
    }
}

void EventSystem::TrackPress(const glm::vec2& at) {
    ScrollView* strip = scroll_.get();
    if (!dragging_ && strip != nullptr) {
        // The threshold is in canvas units and the movement in pixels. At a scale of 1.5, 12 units
        // become 18 pixels, so a move of (10, 16) starts a drag: 356 exceeds 324.
        const float threshold = dragThreshold * CanvasScale(strip->gameObject());
        const glm::vec2 moved = at - pressPosition_;
        if (glm::dot(moved, moved) > threshold * threshold) {
            dragging_ = true;
            ReleasePressed();
            strip->OnBeginDrag();
            lastPosition_ = pressPosition_;  // the strip follows the finger from where it went down
        }
    }
    if (dragging_ && strip != nullptr) {
        strip->OnDrag(at - lastPosition_);
    }
    lastPosition_ = at;
    // Sliding off the selectable shows it released but keeps it in pressed_, so sliding back
    // presses it again. Once a drag has started, pressed_ is empty and this does nothing.
    if (Selectable* selectable = pressed_.get()) {
        selectable->SetPressed(selectable->IsInteractable() &&
                               selectable->restingScreenRect().Contains(at));
    }
}

void EventSystem::EndPress(const glm::vec2& at, bool cancelled) {
    Selectable* clicked = nullptr;
    // A drag never clicks, even when it ends over the selectable where it began.
    if (dragging_) {
        if (ScrollView* strip = scroll_.get()) {
            strip->OnEndDrag();
        }
    } else if (Selectable* selectable = pressed_.get();
               selectable != nullptr && !cancelled && selectable->IsInteractable() &&
               selectable->restingScreenRect().Contains(at)) {
        clicked = selectable;
    }
    ReleasePressed();
    pressActive_ = false;
    dragging_ = false;
    scroll_.reset();
    // The click comes last, when the press state is already cleared, so listeners find no press or
    // drag in progress. The local pointer is needed because ReleasePressed empties pressed_.
    if (clicked != nullptr) {
        clicked->Click();
    }
}

void EventSystem::ReleasePressed() {
    if (Selectable* selectable = pressed_.get()) {
        selectable->SetPressed(false);
    }
    pressed_.reset();
}

}  // namespace engine
