/*
 * Copies the settings' interface scale onto a canvas, at waking and at each change, and equips
 * canvases with the component that does so.
 */
#include "ui/InterfaceSize.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "ui/Settings.h"

namespace skerry {

void InterfaceSize::Awake() {
    listener_ = Settings::Of(runtime()).OnUiScaleChanged.AddListener([this] { Apply(); });
    Apply();
}

void InterfaceSize::OnDestroy() {
    // 0 means Awake never subscribed, so there is nothing to take off.
    if (listener_ != 0) {
        Settings::Of(runtime()).OnUiScaleChanged.RemoveListener(listener_);
        listener_ = 0;
    }
}

void InterfaceSize::Apply() {
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->scale = Settings::Of(runtime()).values().uiScale;
    }
}

void FollowInterfaceSize(engine::GameObject& canvasObject) {
    if (auto* canvas = canvasObject.GetComponent<engine::Canvas>()) {
        canvas->minimumSize = {InterfaceSize::kMinWidth, InterfaceSize::kMinHeight};
    }
    // Called twice on one object, this still leaves a single component, and so a single listener.
    if (canvasObject.GetComponent<InterfaceSize>() == nullptr) {
        canvasObject.AddComponent<InterfaceSize>();
    }
}

}  // namespace skerry
