#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Joins toggles so that at most one of them is on. Turning one on turns the one that was on
// off: the change of the toggle going off is reported first, and while its listeners run the
// new toggle already counts as on. Unless allowSwitchOff, the toggle that is on cannot be turned
// off by a tap (or by SetIsOn(false)); SetAllTogglesOff always can. A group may start with no
// toggle on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Toggle::SetGroup calls these; registration order is the group's order.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // `toggle` has come on: every other toggle of the group goes off, reported when
    // `sendCallback`.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);

    bool AnyTogglesOn() const;
    // The toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // The live members, in registration order.
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
