#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off control. A tap flips it; in a group, the group's rules apply (see ToggleGroup).
// onValueChanged reports every change with the new value, and only changes: a refused switch-off
// reports nothing. The optional `graphic` (a checkmark, not the targetGraphic) is shown only
// while the toggle is on: its state tint's alpha is 1 when on and 0 when off.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;
    // Join a group with SetGroup; a group assigned here directly is joined at the toggle's next
    // change or frame.
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    // Leaves the old group and joins `newGroup` (nullptr: none); a toggle that is on turns the
    // others of its new group off.
    void SetGroup(ToggleGroup* newGroup);

    // A tap: flips the toggle when interactable.
    void Click() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void SyncGroup();
    void ShowCheckmark();

    bool isOn_ = false;
    Ref<ToggleGroup> joined_;
};

}  // namespace engine
