#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"

namespace skerry {

class GameManager;

// Dims a button's face, or gives it back its colour. The button stays pressable and its labels
// stay as they are: a dimmed Draw still submits its command, and the refusal's tip says why.
void ShowAffordable(engine::Button& button, bool affordable);
bool LooksAffordable(const engine::Button& button);

// Keeps a button dimmed while the match's coins do not cover `Price`.
class AffordDimmer : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    std::function<int(const GameManager&)> Price;

    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<GameManager> _match;
    int _statusListener = 0;
    int _eventsListener = 0;
};

}  // namespace skerry
