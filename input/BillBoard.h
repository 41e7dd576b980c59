#pragma once

#include "engine/core/Component.h"

namespace skerry {

// Keeps its object turned the way the main camera looks, so a flat sign or sprite always faces
// the player whatever the view.
class BillBoard : public engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace skerry
