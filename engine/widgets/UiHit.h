#pragma once

namespace engine {

class GameObject;
class Graphic;

// One thing under a screen point, as the event system's hit test reports it.
struct UiHit {
    enum class Module {
        Graphic,  // a graphic of a canvas
        Physics,  // a collider, seen through a PhysicsRaycaster's camera
    };

    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;  // none for physics hits
    Module module = Module::Graphic;
    // World units from the camera: 0 for screen canvases, the projected depth for world-space
    // canvases, the ray's length for physics hits.
    float distance = 0.0f;
};

}  // namespace engine
