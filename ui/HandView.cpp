/*
 * Turns the match's hand into card objects on the screen. A change of the hand runs Refresh, which
 * pairs cards with widgets by serial, drops the widgets whose card is gone, has MakeWidget build
 * the new ones, then sets order, lift and button on each. Taps go the other way: the listeners
 * MakeWidget attaches submit a command to the match and leave the widgets to the next Refresh. The
 * _syncing flag keeps the two directions apart, so that setting a toggle from the hand is not
 * taken for a tap.
 */
#include "ui/HandView.h"

#include "config/GameConfigDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"
#include "game/GameManager.h"
#include "towers/BuilderTowerManager.h"
#include "ui/Event_HandCard.h"
#include "ui/SoundManager.h"
#include "ui/Tower_HandCard.h"

namespace skerry {

void HandView::Awake() {
    // The scene may hold placeholder cards; the hand shows the match's cards only.
    if (engine::GameObject* content = HandCard_Content.get()) {
        for (engine::GameObject* card : content->children()) {
            runtime().Destroy(*card);
        }
    }
}

void HandView::Start() {
    _match = GameManager::Require(*this, "the hand is not shown");
    if (GameManager* match = _match.get()) {
        _listener = match->OnHandChanged.AddListener([this] { Refresh(); });
    }
    // The event tells of later changes only, so cards already in the hand need this first fill.
    Refresh();
}

void HandView::OnDestroy() {
    // The listener captures this, so it must come off before the component is gone; if the match
    // went first, the Ref is empty and there is nothing to undo.
    if (GameManager* match = _match.get()) {
        match->OnHandChanged.RemoveListener(_listener);
    }
}

// Finds where the card stands now, or -1 when it has left the hand or there is no match. Listeners
// hold the serial because positions shift: with serials 7, 8, 9 card 9 is at 2, and at 1 once 7 is
// gone.
int HandView::IndexOf(std::uint64_t serial) const {
    const GameManager* match = _match.get();
    if (match == nullptr) {
        return -1;
    }
    const auto& hand = match->state().hand;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (hand[i].serial == serial) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HandCardBase* HandView::CardWidget(std::size_t index) const {
    const GameManager* match = _match.get();
    if (match == nullptr || index >= match->state().hand.size()) {
        return nullptr;
    }
    const auto found = _widgets.find(match->state().hand[index].serial);
    return found != _widgets.end() ? found->second.get() : nullptr;
}

// Needs a live match and an index inside the hand, which Refresh has made sure of. On null Refresh
// stores no widget, so its next run tries the card again.
HandCardBase* HandView::MakeWidget(std::size_t index) {
    GameManager& match = *_match;
    const Card& card = match.state().hand[index];
    engine::GameObject* content = HandCard_Content.get();
    const engine::TemplateRef source =
        match.Prefabs
            ? (card.isTower() ? match.Prefabs->Tower_HandCard : match.Prefabs->Event_HandCard)
            : nullptr;
    if (content == nullptr || !source) {
        runtime().log().Error(std::string("HandView: cannot show a ") +
                              (card.isTower() ? "tower" : "event") +
                              " card: the hand or the card template is missing");
        return nullptr;
    }
    engine::GameObject& object = runtime().Instantiate(*source, content);
    object.transform().localScale = glm::vec3(1.0f);
    HandCardBase* widget = nullptr;
    // The template's component must fit the kind of card; on a mismatch widget stays null and the
    // fresh object is destroyed below.
    if (auto* tower = object.GetComponent<Tower_HandCard>(); tower != nullptr && card.isTower()) {
        if (match.GameConfigDataManager) {
            tower->init(card.tower, *match.GameConfigDataManager);
        }
        widget = tower;
    } else if (auto* event = object.GetComponent<Event_HandCard>();
               event != nullptr && card.isEvent()) {
        event->init(card.event, card.num);
        widget = event;
    }
    if (widget == nullptr) {
        runtime().Destroy(object);
        return nullptr;
    }
    // Copied out, since card refers into the hand and the listener outlives this call.
    const std::uint64_t serial = card.serial;
    if (auto* toggle = object.GetComponent<engine::Toggle>()) {
        toggle->SetGroup(content->GetComponent<engine::ToggleGroup>());
        toggle->onValueChanged.AddListener([this, serial](bool on) { OnToggle(serial, on); });
    }
    if (widget->Btn_Use) {
        // The command names no card: the button shows on the selected card only, so that is the
        // one meant.
        widget->Btn_Use->onClick.AddListener([this] {
            PlayButtonClick(runtime());
            if (GameManager* live = _match.get()) {
                live->Submit(command::UseCard{});
            }
        });
    }
    return widget;
}

// Say A is on and B is tapped: A's call, with on false, finds B on and returns, while B's call
// submits SelectCard for B. Tapping A again turns it off with no other on, so SelectCard goes out
// for A.
void HandView::OnToggle(std::uint64_t serial, bool on) {
    if (_syncing) {
        return;
    }
    // A tap that turns a card on, or turns the selected card off, is a tap on that card; the
    // card that goes off because another came on is not.
    bool anotherOn = false;
    if (const engine::GameObject* content = HandCard_Content.get()) {
        if (const auto* group = content->GetComponent<engine::ToggleGroup>()) {
            anotherOn = group->AnyTogglesOn();
        }
    }
    if (!on && anotherOn) {
        return;
    }
    PlayButtonClick(runtime());
    // Looked up at the tap, as the hand may have changed since the widget was made; -1 drops the
    // tap.
    const int index = IndexOf(serial);
    if (GameManager* match = _match.get(); match != nullptr && index >= 0) {
        match->Submit(command::SelectCard{index});
    }
}

void HandView::Refresh() {
    GameManager* match = _match.get();
    engine::GameObject* content = HandCard_Content.get();
    if (match == nullptr || content == nullptr) {
        return;
    }
    const MatchState& state = match->state();
    // Widgets of cards that left the hand go; new cards get theirs; all stand in hand order.
    std::map<std::uint64_t, engine::Ref<HandCardBase>> kept;
    // A widget that was destroyed elsewhere has an empty Ref and is not kept, so its card gets a
    // new one below.
    for (const Card& card : state.hand) {
        if (const auto found = _widgets.find(card.serial);
            found != _widgets.end() && found->second) {
            kept.emplace(card.serial, found->second);
        }
    }
    for (const auto& [serial, widget] : _widgets) {
        if (!kept.contains(serial) && widget) {
            runtime().Destroy(widget->gameObject());
        }
    }
    _widgets = std::move(kept);
    for (std::size_t i = 0; i < state.hand.size(); ++i) {
        if (!_widgets.contains(state.hand[i].serial)) {
            if (HandCardBase* made = MakeWidget(i)) {
                _widgets.emplace(state.hand[i].serial, made);
            }
        }
    }
    const Card* selected = state.SelectedCard();
    const bool towerSelected = match->SelectedTower() != nullptr;
    const Node* cell = match->SelectedNode();
    _syncing = true;
    for (const Card& card : state.hand) {
        const auto found = _widgets.find(card.serial);
        if (found == _widgets.end() || !found->second) {
            continue;
        }
        HandCardBase& widget = *found->second;
        widget.gameObject().SetAsLastSibling();  // in hand order, after any going
        const bool on = selected != nullptr && selected->serial == card.serial;
        // An event card is used from the hand; a tower card needs a free cell to build on.
        const bool usable =
            on && !towerSelected &&
            (card.isEvent() || (cell != nullptr && match->BuilderTowerManager &&
                                match->BuilderTowerManager->CurrBuildInfo_Tower() != nullptr));
        widget.Show(on, usable);
        // Set without notifying, because a notified change would reach OnToggle as if the player
        // had tapped.
        if (auto* toggle = widget.GetComponent<engine::Toggle>(); toggle && toggle->isOn() != on) {
            toggle->SetIsOnWithoutNotify(on);
        }
    }
    _syncing = false;
}

}  // namespace skerry
