/*
 * Keeps the member toggles as Refs that may go empty, and holds to one toggle on by switching the
 * others off through their own setters. Toggle::Set calls NotifyToggleOn, which calls Set(false)
 * on the others; that nested call does not return here, because only switching on notifies the
 * group.
 */
#include "engine/widgets/ToggleGroup.h"

#include <algorithm>

#include "engine/widgets/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Empty entries are dropped first. Registering a member again changes nothing and keeps its
    // place in the order.
    std::erase_if(toggles_, [](const Ref<Toggle>& member) { return !member; });
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&toggle](const Ref<Toggle>& member) { return member.Is(&toggle); })) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_,
                  [&toggle](const Ref<Toggle>& member) { return !member || member.Is(&toggle); });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A toggle that comes on before it has joined is added here.
    RegisterToggle(toggle);
    // A listener may join, leave or destroy toggles; walk what was there.
    for (Toggle* other : toggles()) {
        // isOn() is read at each step, because a listener called for an earlier toggle may have
        // changed this one.
        if (other == &toggle || !other->isOn()) {
            continue;
        }
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const Ref<Toggle>& member : toggles_) {
        if (Toggle* toggle = member.get()) {
            live.push_back(toggle);
        }
    }
    return live;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on = toggles();
    std::erase_if(on, [](const Toggle* toggle) { return !toggle->isOn(); });
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& member : toggles_) {
        if (Toggle* toggle = member.get(); toggle != nullptr && toggle->isOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Without this, Toggle::Set would refuse to switch off the last toggle that is on.
    allowSwitchOff = true;
    for (Toggle* toggle : toggles()) {
        if (sendCallback) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    // The earlier value comes back, even if a listener wrote to allowSwitchOff during the loop.
    allowSwitchOff = allowed;
}

}  // namespace engine
