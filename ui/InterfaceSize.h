#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace skerry {

// Keeps the screen canvas on its object at the player's interface size (the settings' uiScale),
// from the moment it wakes and at every change.
class InterfaceSize : public engine::Component {
public:
    // The least the game's screens are laid out for, in canvas units: a larger interface is held
    // back where it would leave fewer (a 16:9 screen takes 150 % exactly).
    static constexpr float kMinWidth = 1280.0f;
    static constexpr float kMinHeight = 720.0f;

    void Apply();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};

// Makes the canvas on `canvasObject` follow the interface size, down to the least layout size.
void FollowInterfaceSize(engine::GameObject& canvasObject);

}  // namespace skerry
