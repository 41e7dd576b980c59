/*
 * Greys out a button's face while the match's coins fall short of a price. Two free functions set
 * and read the look through the button's colours; the component recomputes it in Refresh, once at
 * start and again whenever the match tells of a status or event change.
 */
#include "ui/AffordDimmer.h"

#include "game/GameManager.h"

namespace skerry {

namespace {

// The dimmed face: darker and a little see-through, pressed darker still.
constexpr glm::vec4 kDimmed{0.5f, 0.5f, 0.5f, 0.72f};
constexpr glm::vec4 kDimmedPressed{0.4f, 0.4f, 0.4f, 0.72f};
constexpr glm::vec4 kNormal{1.0f};
constexpr glm::vec4 kPressed{0.78f, 0.78f, 0.78f, 1.0f};

}  // namespace

void ShowAffordable(engine::Button& button, bool affordable) {
    button.normalColor = affordable ? kNormal : kDimmed;
    button.pressedColor = affordable ? kPressed : kDimmedPressed;
    button.ApplyState();
}

// Compares exactly with kNormal, so a button whose normal colour was set to anything else counts
// as not affordable.
bool LooksAffordable(const engine::Button& button) {
    return button.normalColor == kNormal;
}

void AffordDimmer::Start() {
    _match = GameManager::instance(runtime());
    if (GameManager* match = _match.get()) {
        _statusListener = match->OnStatusChanged.AddListener([this] { Refresh(); });
        // A stored event can change a price (a cheaper exploration).
        _eventsListener = match->OnEventsChanged.AddListener([this] { Refresh(); });
    }
    Refresh();
}

void AffordDimmer::OnDestroy() {
    if (GameManager* match = _match.get()) {
        match->OnStatusChanged.RemoveListener(_statusListener);
        match->OnEventsChanged.RemoveListener(_eventsListener);
    }
}

void AffordDimmer::Refresh() {
    const GameManager* match = _match.get();
    engine::Button* button = Button.get();
    // Price is tested too, as calling an empty std::function throws. Coins equal to the price are
    // enough: 30 coins cover a price of 30.
    if (match == nullptr || button == nullptr || !Price) {
        return;
    }
    ShowAffordable(*button, match->GetCoin() >= Price(*match));
}

}  // namespace skerry
