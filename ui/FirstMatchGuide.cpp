/*
 * Leads the player through a match by working out anew in each LateUpdate which step fits, then
 * laying a frame and a bubble of text around its control. Start decides whether to guide at all
 * and subscribes to the match's applied commands, which OnCommandApplied turns into marks in
 * _done; a mark is never cleared. LateUpdate goes from Current, which weighs the marks against the
 * live match, through TargetRect, which finds the control, to Place, which lays out both parts.
 * When either of the first two finds nothing, both parts are hidden and the progress stays.
 */
#include "ui/FirstMatchGuide.h"
#include "ui/Texts.h"

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/widgets/Canvas.h"
#include "game/GameManager.h"
#include "towers/BuilderTowerManager.h"
#include "ui/ExploreButton.h"
#include "ui/ExploreButtons.h"
#include "ui/HandCardBase.h"
#include "ui/HandView.h"
#include "ui/Hud.h"
#include "ui/Panel_ChooseOne.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Victory.h"
#include "ui/SoundManager.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {

namespace {

// None comes after the six real steps, so its index, 6, is one past the end of _done and must not
// be used there.
constexpr std::size_t Index(FirstMatchGuide::Step step) {
    return static_cast<std::size_t>(step);
}

// The largest island a search for a cell to suggest looks through.
constexpr int kMaxCells = 32;
// Canvas units between the control and its frame, and between the frame and the text.
constexpr float kFrameMargin = 10.0f;
// Also the distance kept from the hand's strip and from the KeepClear panels.
constexpr float kGap = 22.0f;
constexpr float kScreenMargin = 16.0f;
// The width of a letter of the text, in font sizes, and what the bubble holds besides the text
// (its margins and the Skip button).
constexpr float kLetterWidth = 0.52f;
constexpr float kBubbleChrome = 290.0f;
// How far above the canvas's bottom the hand's strip reaches.
constexpr float kHandTop = 324.0f;

template <class T>
bool IsShown(const engine::Ref<T>& part) {
    const T* alive = part.get();
    return alive != nullptr && alive->gameObject().activeInHierarchy();
}

bool IsGroundWithoutTower(const Node* node) {
    return node != nullptr && node->data != nullptr && node->data->WalkAble == NodeData::kGround &&
           node->GetTower() == nullptr;
}

// A null node counts as no road, so SuggestedCell can pass its neighbour lookups straight in.
bool IsRoad(const Node* node) {
    return node != nullptr && node->data != nullptr && node->data->WalkAble == NodeData::kRoad &&
           !node->HasBlock();
}

}  // namespace

// LateUpdate passes these lines to skerry::Text, so a change of wording here also changes what
// that lookup is given.
const char* FirstMatchGuide::Text(Step step) {
    switch (step) {
        case Step::PickCard:
            return "Tap your tower card to pick it.";
        case Step::TapCell:
            return "Tap a grass cell beside the road.";
        case Step::Build:
            return "Tap Build to raise the tower there.";
        case Step::StartWave:
            return "Tap Start when you are ready for the wave.";
        case Step::Draw:
            return "You have the coins: tap Draw for a new card.";
        case Step::Explore:
            return "Tap an explore button to raise a new island.";
        case Step::None:
            break;
    }
    return "";
}

void FirstMatchGuide::Start() {
    if (Btn_Skip) {
        Btn_Skip->onClick.AddListener([this] {
            PlayButtonClick(runtime());
            Skip();
        });
    }
    if (!ExploreButtons) {
        for (skerry::ExploreButtons* buttons : runtime().All<skerry::ExploreButtons>()) {
            ExploreButtons = buttons;
        }
    }
    FirstMatchGuideMemory& memory = runtime().Get<FirstMatchGuideMemory>();
    _match = GameManager::instance(runtime());
    // Read before the next line sets it: the first guide to start in a runtime finds false and
    // runs, a later one finds true and is finished from the outset.
    _finished = memory.shown || _match.get() == nullptr;
    memory.shown = true;
    // A finished guide never subscribes, so _listener stays 0, which OnDestroy takes to mean that
    // there is nothing to remove.
    if (GameManager* match = _match.get(); match != nullptr && !_finished) {
        _listener = match->OnCommandApplied.AddListener(
            [this](const Command& command, const CommandResult& result, std::int64_t) {
                OnCommandApplied(command, result);
            });
        // The count to compare with when a card is used. It is taken once, so towers already
        // standing at the start are not credited to the player.
        if (match->BuilderTowerManager) {
            _towerCount = match->BuilderTowerManager->Towers().size();
        }
    }
    Hide();
}

// The listener captures this, so it must not outlive the component.
void FirstMatchGuide::OnDestroy() {
    if (GameManager* match = _match.get(); match != nullptr && _listener != 0) {
        match->OnCommandApplied.RemoveListener(_listener);
    }
}

void FirstMatchGuide::Skip() {
    _finished = true;
    Hide();
}

// Runs on every LateUpdate that has nothing to show, hence the activeSelf checks: a part already
// hidden is not switched again.
void FirstMatchGuide::Hide() {
    _shown = Step::None;
    if (Highlight && Highlight->gameObject().activeSelf()) {
        Highlight->gameObject().SetActive(false);
    }
    if (Bubble && Bubble->gameObject().activeSelf()) {
        Bubble->gameObject().SetActive(false);
    }
}

// Judges a command by the state it left behind, not by its name alone: a SelectCard after which no
// tower card is raised marks nothing. Rejected and debug commands do not count as the player's
// progress.
void FirstMatchGuide::OnCommandApplied(const Command& command, const CommandResult& result) {
    const GameManager* match = _match.get();
    if (!result.accepted() || match == nullptr || IsDebugCommand(command)) {
        return;
    }
    const auto mark = [this](Step step) { _done[Index(step)] = true; };
    if (std::holds_alternative<command::SelectCard>(command) && TowerCardRaised()) {
        mark(Step::PickCard);
    } else if (std::holds_alternative<command::TapCell>(command) && TowerCardRaised() &&
               FreeCellSelected()) {
        mark(Step::PickCard);
        mark(Step::TapCell);
    } else if (std::holds_alternative<command::UseCard>(command)) {
        const std::size_t towers =
            match->BuilderTowerManager ? match->BuilderTowerManager->Towers().size() : 0;
        // A used card counts as a build only if the towers grew: from 0 at the start, a card that
        // leaves 0 marks nothing, one that makes it 1 marks Build. The two steps before it are
        // marked as well, since a tower cannot be asked for again once it stands.
        if (towers > _towerCount) {
            mark(Step::PickCard);
            mark(Step::TapCell);
            mark(Step::Build);
        }
    } else if (std::holds_alternative<command::PressStart>(command)) {
        mark(Step::StartWave);
    } else if (std::holds_alternative<command::Draw>(command)) {
        mark(Step::Draw);
    } else if (std::holds_alternative<command::Explore>(command)) {
        mark(Step::Explore);
    }
    // Steps may be done in any order, so the end is reached when all six are marked, not when a
    // particular one is.
    if (std::all_of(_done.begin(), _done.end(), [](bool done) { return done; })) {
        _finished = true;
    }
}

bool FirstMatchGuide::TowerCardRaised() const {
    const GameManager* match = _match.get();
    const Card* card = match != nullptr ? match->state().SelectedCard() : nullptr;
    return card != nullptr && card->isTower();
}

bool FirstMatchGuide::FreeCellSelected() const {
    const GameManager* match = _match.get();
    return match != nullptr && IsGroundWithoutTower(match->SelectedNode());
}

bool FirstMatchGuide::HasTowerCard() const {
    const GameManager* match = _match.get();
    if (match == nullptr) {
        return false;
    }
    return std::any_of(match->state().hand.begin(), match->state().hand.end(),
                       [](const Card& card) { return card.isTower(); });
}

// Without a Hud no dialog counts as open, and the guide carries on.
bool FirstMatchGuide::DialogOpen() const {
    const skerry::Hud* hud = Hud.get();
    return hud != nullptr && (IsShown(hud->Panel_ChooseOne) || IsShown(hud->Panel_Victory) ||
                              IsShown(hud->Panel_GameOver) || IsShown(hud->Panel_Settings));
}

// The order of the tests is the order of the guidance: the first step that is both undone and
// possible now wins. None may only mean waiting, for instance for enough coins.
FirstMatchGuide::Step FirstMatchGuide::Current() const {
    const GameManager* match = _match.get();
    if (_finished || match == nullptr) {
        return Step::None;
    }
    const MatchState& state = match->state();
    if (state.phase == MatchPhase::GameOver) {
        return Step::None;
    }
    // A tower first: the card, a cell for it, then its Build button.
    if (!Done(Step::Build) && match->SelectedTower() == nullptr) {
        // Looks at the live selection, not at the PickCard and TapCell marks, so a player who
        // lowers the card or moves to an unfit cell is led back to that step. With no tower card
        // in the hand, control falls through to the later steps instead of waiting for one.
        if (!TowerCardRaised()) {
            if (HasTowerCard()) {
                return Step::PickCard;
            }
        } else {
            return FreeCellSelected() ? Step::Build : Step::TapCell;
        }
    }
    const bool between = state.phase == MatchPhase::Idle;
    if (!Done(Step::StartWave) && between) {
        return Step::StartWave;
    }
    // Not tied to the pause between waves, so it can come up during a wave. Coins equal to the
    // price are enough.
    if (!Done(Step::Draw) && Done(Step::StartWave) && !state.offerOpen &&
        state.coin >= match->GetDrawCardNeedCoin()) {
        return Step::Draw;
    }
    // StartWave is already marked if this is reached between waves, because the test for it above
    // would have returned first.
    if (!Done(Step::Explore) && between && match->IslandManager &&
        state.coin >= match->IslandManager->MakeIslandNeedCoin()) {
        return Step::Explore;
    }
    return Step::None;
}

// Null when no cell fits or the home island, camera or canvas is absent; TargetRect then reports
// no target. The answer depends on the camera, so it can move to another cell as the view does.
Node* FirstMatchGuide::SuggestedCell() const {
    const GameManager* match = _match.get();
    const engine::Camera* camera = MainCamera ? MainCamera() : nullptr;
    const engine::Canvas* canvas = Highlight ? Highlight->canvas() : nullptr;
    const Island* home = match != nullptr && match->IslandManager
                             ? match->IslandManager->GetIslandByRowAndColIndex(0, 0)
                             : nullptr;
    if (home == nullptr || camera == nullptr || canvas == nullptr) {
        return nullptr;
    }
    // The free grass cell beside a road nearest the middle of the screen.
    const glm::vec2 middle = canvas->screenSize() * 0.5f;
    Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Covers a fixed square of rows and columns whatever the island's size; a lookup that yields
    // no node fails the ground test and is skipped.
    for (int row = 0; row < kMaxCells; ++row) {
        for (int col = 0; col < kMaxCells; ++col) {
            Node* node = home->GetNodeByRowAndCol(row, col);
            if (!IsGroundWithoutTower(node)) {
                continue;
            }
            const bool besideRoad = IsRoad(home->GetNodeByRowAndCol(row - 1, col)) ||
                                    IsRoad(home->GetNodeByRowAndCol(row + 1, col)) ||
                                    IsRoad(home->GetNodeByRowAndCol(row, col - 1)) ||
                                    IsRoad(home->GetNodeByRowAndCol(row, col + 1));
            if (!besideRoad) {
                continue;
            }
            const glm::vec3 screen = camera->WorldToScreenPoint(node->TopFacePosition());
            const float distance = glm::length(glm::vec2(screen) - middle);
            // A positive depth means the cell lies in front of the camera; a point behind it can
            // still project near the middle. Of two cells equally near, the one found first stays.
            if (screen.z > 0.0f && distance < bestDistance) {
                bestDistance = distance;
                best = node;
            }
        }
    }
    return best;
}

// Use rect only when the result is true: the explore search writes it for candidates that it then
// turns down.
bool FirstMatchGuide::TargetRect(Step step, engine::Rect& rect) const {
    const skerry::Hud* hud = Hud.get();
    const GameManager* match = _match.get();
    // Fails for a control that is absent or hidden, itself or through a parent, and so hides the
    // guide until the control shows. The rectangle is taken without conversion, so this suits
    // controls laid out in the same units as the highlight; the explore buttons go through the
    // screen instead.
    const auto of = [&rect](const engine::Component* part) {
        const auto* layout =
            part != nullptr ? part->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (layout == nullptr || !part->gameObject().activeInHierarchy()) {
            return false;
        }
        rect = layout->rect();
        return true;
    };
    // The selected card is matched by serial; with none selected, the first tower card is taken. A
    // hand of one other card and two towers gives index 1, which must also be the card's index in
    // the view.
    const auto selectedWidget = [this, match]() -> HandCardBase* {
        const skerry::HandView* view = HandView.get();
        if (view == nullptr || match == nullptr) {
            return nullptr;
        }
        const auto& hand = match->state().hand;
        for (std::size_t i = 0; i < hand.size(); ++i) {
            const bool wanted = match->state().selectedCard
                                    ? hand[i].serial == *match->state().selectedCard
                                    : hand[i].isTower();
            if (wanted) {
                return view->CardWidget(i);
            }
        }
        return nullptr;
    };
    switch (step) {
        case Step::PickCard: {
            const HandCardBase* card = selectedWidget();
            return card != nullptr && card->CardBG &&
                   of(card->CardBG->GetComponent<engine::RectTransform>());
        }
        case Step::Build: {
            const HandCardBase* card = selectedWidget();
            // The button is inactive while its card is shown as not usable, and then this step has
            // no target.
            return card != nullptr && card->Btn_Use && of(card->Btn_Use.get());
        }
        case Step::StartWave:
            return hud != nullptr && of(hud->Btn_StartWave.get());
        case Step::Draw:
            return hud != nullptr && of(hud->Btn_DrawCard.get());
        case Step::TapCell: {
            const Node* cell = SuggestedCell();
            const engine::Canvas* canvas = Highlight ? Highlight->canvas() : nullptr;
            const engine::Camera* camera = MainCamera ? MainCamera() : nullptr;
            if (cell == nullptr || canvas == nullptr || camera == nullptr) {
                return false;
            }
            // The cell's top face as the camera shows it: the box around its four corners.
            glm::vec2 low(1e9f);
            glm::vec2 high(-1e9f);
            for (const glm::vec3 corner :
                 {glm::vec3(-0.5f, 0.0f, -0.5f), glm::vec3(0.5f, 0.0f, -0.5f),
                  glm::vec3(-0.5f, 0.0f, 0.5f), glm::vec3(0.5f, 0.0f, 0.5f)}) {
                const glm::vec2 at = canvas->ToCanvas(
                    glm::vec2(camera->WorldToScreenPoint(cell->TopFacePosition() + corner)));
                // Low and high start beyond any real point, so the first corner sets both. Corners
                // at (100, 200), (180, 190), (110, 250) and (190, 240) give a box at (100, 190),
                // 90 wide and 60 high.
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
            rect = engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
            return true;
        }
        case Step::Explore: {
            const engine::Canvas* canvas = Highlight ? Highlight->canvas() : nullptr;
            const skerry::ExploreButtons* buttons = ExploreButtons.get();
            if (canvas == nullptr || buttons == nullptr) {
                return false;
            }
            for (const auto& button : buttons->Buttons()) {
                const auto* layout =
                    button && button->Btn_Explore && button->gameObject().activeInHierarchy()
                        ? button->Btn_Explore->gameObject().GetComponent<engine::RectTransform>()
                        : nullptr;
                const engine::Canvas* own = layout != nullptr ? layout->canvas() : nullptr;
                if (own == nullptr || !own->onScreen()) {
                    continue;
                }
                const engine::Rect screen = layout->screenRect();
                const glm::vec2 min = canvas->ToCanvas(screen.min());
                const glm::vec2 max = canvas->ToCanvas(screen.max());
                const engine::Rect area = canvas->rect();
                rect = engine::Rect{min.x, min.y, max.x - min.x, max.y - min.y};
                // Takes the first button whose centre lies on the highlight's canvas, so one
                // partly off the edge can still be framed, while one mostly outside is passed
                // over.
                if (rect.width > 0.0f && area.Contains(rect.center())) {
                    return true;
                }
            }
            return false;
        }
        case Step::None:
            break;
    }
    return false;
}

// Works in the rectangle of the highlight's parent, with y growing downwards, so a smaller y is
// higher. The bubble is placed by the same rectangle and needs a parent that matches it. The order
// matters: size first, then the spot by the target, then the limits, each of which may move it
// again.
void FirstMatchGuide::Place(const engine::Rect& target, bool beside, bool overHand) {
    engine::RectTransform* frame = Highlight.get();
    engine::RectTransform* bubble = Bubble.get();
    const engine::RectTransform* root =
        frame != nullptr ? frame->gameObject().parent()->GetComponent<engine::RectTransform>()
                         : nullptr;
    if (frame == nullptr || bubble == nullptr || root == nullptr) {
        return;
    }
    const engine::Rect area = root->rect();
    // With anchors and pivot all in one corner, anchoredPosition is the plain offset from the
    // area's minimum and sizeDelta is the full size.
    const auto put = [&area](engine::RectTransform& part, glm::vec2 at, glm::vec2 size) {
        part.anchorMin = part.anchorMax = part.pivot = glm::vec2(0.0f);
        part.anchoredPosition = at - area.min();
        part.sizeDelta = size;
    };
    put(*frame, target.min() - kFrameMargin,
        glm::vec2(target.width, target.height) + 2.0f * kFrameMargin);
    // As wide as the line needs (the font's letters are about half as wide as high), beside the
    // Skip button.
    glm::vec2 size = bubble->sizeDelta;
    if (Text_Step) {
        // A wide (CJK) character is about twice a letter's width; count characters, not bytes.
        float letters = 0.0f;
        for (const char c : Text_Step->text()) {
            const auto byte = static_cast<unsigned char>(c);
            // In UTF-8 a byte below 0x80 is a whole character and counts 1, a lead byte counts 2
            // and a continuation byte 0, so a three-byte character adds 2 in all.
            letters += byte < 0x80 ? 1.0f : ((byte & 0xC0) == 0xC0 ? 2.0f : 0.0f);
        }
        const float line = letters * Text_Step->fontSize * kLetterWidth;
        // The 35 letters of the Build line at font size 30 take 35 * 30 * 0.52 = 546 units, which
        // makes the bubble 836 wide unless the area less both margins is narrower.
        size.x = std::min(line + kBubbleChrome, std::max(area.width - 2.0f * kScreenMargin, 0.0f));
    }
    // Centred over the target: for a target at y 300 and a bubble 100 high, the top is at 300 - 10
    // - 22 - 100 = 168.
    glm::vec2 at{target.center().x - size.x * 0.5f, target.y - kFrameMargin - kGap - size.y};
    if (beside) {
        at = {target.x + target.width + kFrameMargin + kGap, target.center().y - size.y * 0.5f};
    } else if (at.y < area.y + kScreenMargin) {
        at.y = target.y + target.height + kFrameMargin + kGap;  // below when there is no room above
    }
    if (overHand) {
        // Clear of the hand's strip (and the tower panel in its place), whose top is
        // kHandTop above the bottom.
        at.y = std::min(at.y, area.y + area.height - kHandTop - kGap - size.y);
    }
    // The inner max keeps the upper limit from dropping below the lower one, which std::clamp does
    // not allow; a bubble too wide for the area then sits at the left margin.
    at.x =
        std::clamp(at.x, area.x + kScreenMargin,
                   std::max(area.x + kScreenMargin, area.x + area.width - size.x - kScreenMargin));
    // Above a panel it would cover, the player reading both.
    const engine::Canvas* canvas = frame->canvas();
    // Comes after the clamp because the overlap test needs the final x. Each panel is tested
    // against the place the previous one left, and the top margin takes precedence over staying
    // clear.
    for (const engine::Ref<engine::RectTransform>& ref : KeepClear) {
        const engine::RectTransform* panel = ref.get();
        if (panel == nullptr || canvas == nullptr || !panel->gameObject().activeInHierarchy()) {
            continue;
        }
        const engine::Rect screen = panel->screenRect();
        const glm::vec2 low = canvas->ToCanvas(screen.min());
        const glm::vec2 high = canvas->ToCanvas(screen.max());
        const bool overlaps =
            at.x < high.x && at.x + size.x > low.x && at.y < high.y && at.y + size.y > low.y;
        if (overlaps) {
            at.y = std::max(area.y + kScreenMargin, low.y - kGap - size.y);
        }
    }
    put(*bubble, at, size);
}

void FirstMatchGuide::LateUpdate() {
    // An open dialog only suspends the guide: no mark changes, and the step is worked out afresh
    // once it closes.
    const Step step = DialogOpen() ? Step::None : Current();
    engine::Rect target;
    if (step == Step::None || !TargetRect(step, target)) {
        Hide();
        return;
    }
    _shown = step;
    // Must precede Place, which measures the label's text to size the bubble.
    if (Text_Step) {
        Text_Step->SetText(skerry::Text(runtime(), Text(step)));
    }
    // The Build button rises above the hand: the text goes beside it, off the framed cell.
    Place(target, step == Step::Build,
          step == Step::StartWave || step == Step::Draw || step == Step::PickCard);
    // Switched on only after Place, so neither part appears at its previous spot.
    if (Highlight && !Highlight->gameObject().activeSelf()) {
        Highlight->gameObject().SetActive(true);
    }
    if (Bubble && !Bubble->gameObject().activeSelf()) {
        Bubble->gameObject().SetActive(true);
    }
}

}  // namespace skerry
