#pragma once

#include <vector>

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLabel.h"
#include "game/Commands.h"

namespace skerry {

class ExploreButtons;
class GameManager;
class HandView;
class Hud;
class Node;

// Whether the first match's guidance has been shown in this run of the game. One per runtime
// (Runtime::Get), so the matches after the first are played without it.
struct FirstMatchGuideMemory {
    bool shown = false;
};

// The guidance of the run's first match: one step at a time, a line of text and a highlight on
// the control it is about. A step goes when the player does what it says; "Skip" ends the
// guidance. It only reads the match: it gives no command, and nothing of it but its Skip button
// takes the pointer, so it never stands in the way of play.
class FirstMatchGuide : public engine::Component {
public:
    using ListedAs = FirstMatchGuide;

    enum class Step { PickCard, TapCell, Build, StartWave, Draw, Explore, None };
    static constexpr int kStepCount = 6;

    engine::Ref<engine::RectTransform> Highlight;  // a frame laid around the control
    engine::Ref<engine::RectTransform> Bubble;     // the text and the skip button
    // Panels the bubble stays clear of while they show (the card's information box): it goes
    // above them.
    std::vector<engine::Ref<engine::RectTransform>> KeepClear;
    engine::Ref<engine::TextLabel> Text_Step;
    engine::Ref<engine::Button> Btn_Skip;
    engine::Ref<skerry::Hud> Hud;
    engine::Ref<skerry::HandView> HandView;
    engine::Ref<skerry::ExploreButtons> ExploreButtons;
    std::function<engine::Camera*()> MainCamera;  // to find a cell on the screen

    // The step shown now, or None (finished, skipped, not this match's, or waiting).
    Step Shown() const { return _shown; }
    bool Done(Step step) const { return _done[static_cast<std::size_t>(step)]; }
    bool Finished() const { return _finished; }
    // What the step says.
    static const char* Text(Step step);
    // The step the match is at now, whether or not it can be seen.
    Step Current() const;
    void Skip();
    // The free ground cell the cell step frames: by the home's exit, beside the road.
    Node* SuggestedCell() const;

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnCommandApplied(const Command& command, const CommandResult& result);
    void Hide();
    bool DialogOpen() const;
    bool TowerCardRaised() const;
    bool FreeCellSelected() const;
    bool HasTowerCard() const;
    // Where the step's control is on the canvas, or false when it is not on screen.
    bool TargetRect(Step step, engine::Rect& rect) const;
    // Frames the target and puts the text above it (below when there is no room), or beside
    // it; `overHand` keeps the text above the hand's strip.
    void Place(const engine::Rect& target, bool beside, bool overHand);

    engine::Ref<GameManager> _match;
    std::array<bool, kStepCount> _done{};
    Step _shown = Step::None;
    bool _finished = true;
    std::size_t _towerCount = 0;
    int _listener = 0;
};

}  // namespace skerry
