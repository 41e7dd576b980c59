#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/UiHit.h"

namespace engine {

class Runtime;
class ScrollView;
class Selectable;

// Routes the primary pointer to the user interface, one per scene (on an "EventSystem" object);
// the enabled one of a runtime, preferring the active scene's, is current() and does the
// routing in its Update.
//
// A press goes to the nearest selectable at or above the topmost hit: an interactable Button or
// Toggle is pressed (one that is not interactable takes the press and does nothing). Released
// over that selectable's resting rectangle, the press clicks it; a press that started elsewhere,
// or was cancelled, clicks nothing. A press on or inside a ScrollView that moves farther than
// dragThreshold becomes a drag of the strip: the selectable is let go and nothing is clicked.
class EventSystem : public Component {
public:
    using ListedAs = EventSystem;

    float dragThreshold = 12.0f;  // canvas units

    static EventSystem* current(Runtime& runtime);

    // Everything under a screen point, topmost first: the graphics that take the pointer (see
    // UiLayout for the stacking), then colliders seen through PhysicsRaycasters.
    std::vector<UiHit> RaycastAll(const glm::vec2& screenPoint) const;
    // Over anything the hit test sees: the primary pointer, or the first touch while touches are
    // down.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(const glm::vec2& screenPoint) const;

    // The selectable the current press went to, if it is still held on it.
    Selectable* pressedSelectable() const { return pressed_.get(); }
    bool isDragging() const { return dragging_; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    void BeginPress(const glm::vec2& at);
    void TrackPress(const glm::vec2& at);
    void EndPress(const glm::vec2& at, bool cancelled);
    void ReleasePressed();

    bool pressActive_ = false;
    bool dragging_ = false;
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    Ref<Selectable> pressed_;
    Ref<ScrollView> scroll_;
};

}  // namespace engine
