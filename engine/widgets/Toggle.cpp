/*
 * Holds an on/off value and keeps the toggle registered with the group named in the public `group`
 * field. joined_ is the group it is actually registered with, and SyncGroup brings the two
 * together. Value changes run through Set, which asks the group whether switching off is allowed
 * and tells it about switching on; the group then calls Set on the others.
 */
#include "engine/widgets/Toggle.h"

#include "engine/widgets/ToggleGroup.h"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    SyncGroup();
    ShowCheckmark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SyncGroup();
    ShowCheckmark();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    SyncGroup();
    ShowCheckmark();
}

void Toggle::OnDestroy() {
    // It leaves joined_ rather than `group`, since `group` may have been reassigned without a
    // sync.
    if (ToggleGroup* old = joined_.get()) {
        old->UnregisterToggle(*this);
    }
    joined_.reset();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    group = newGroup;
    SyncGroup();
    if (newGroup != nullptr && isOn_) {
        newGroup->NotifyToggleOn(*this);
    }
}

void Toggle::SyncGroup() {
    if (joined_ == group) {
        return;
    }
    if (ToggleGroup* old = joined_.get()) {
        old->UnregisterToggle(*this);
    }
    joined_ = group;
    if (ToggleGroup* now = joined_.get()) {
        now->RegisterToggle(*this);
    }
}

void Toggle::Click() {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::Set(bool on, bool notify) {
    SyncGroup();
    if (on == isOn_) {
        return;
    }
    ToggleGroup* rules = group.get();
    // A disabled group keeps its members but imposes no rules on them.
    if (rules != nullptr && !rules->isActiveAndEnabled()) {
        rules = nullptr;
    }
    if (!on && rules != nullptr && !rules->allowSwitchOff) {
        // This toggle counts as off for the length of the question, otherwise AnyTogglesOn would
        // find it and never report that it is the last.
        isOn_ = false;
        const bool othersOn = rules->AnyTogglesOn();
        isOn_ = true;
        if (!othersOn) {
            return;  // the last one on stays on
        }
    }
    // The value must change before the group is told: the others may then switch off because this
    // one is found on, even when allowSwitchOff is false.
    isOn_ = on;
    ShowCheckmark();
    if (on && rules != nullptr) {
        // The others go off (and are reported) while this one already counts as on.
        rules->NotifyToggleOn(*this, notify);
    }
    if (notify && isOn_ == on) {  // unless a listener of the others changed it back meanwhile
        onValueChanged.Invoke(on);
    }
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = graphic.get()) {
        mark->SetStateTint(glm::vec4(1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f));
    }
}

}  // namespace engine
