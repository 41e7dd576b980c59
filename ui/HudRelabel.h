#pragma once

#include "engine/core/Component.h"

namespace skerry {

// Writes the match's screen again when the player picks another language: the HUD's labels,
// the hand's cards, the offered cards and the selected tower's panel. The fixed texts follow on
// their own (LocalizedText); the tips already shown keep their words, the next ones come in the
// new language.
class HudRelabel : public engine::Component {
public:
    void Relabel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};

}  // namespace skerry
