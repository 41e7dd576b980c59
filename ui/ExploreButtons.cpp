#include "ui/ExploreButtons.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Canvas.h"
#include "game/GameManager.h"
#include "ui/ExploreButton.h"
#include "ui/SoundManager.h"
#include "world/Island.h"
#include "world/IslandManager.h"

namespace skerry {

void ExploreButtons::Start() {
    _match = GameManager::instance(runtime());
    if (GameManager* match = _match.get()) {
        _statusListener = match->OnStatusChanged.AddListener([this] { Refresh(); });
        _eventsListener = match->OnEventsChanged.AddListener([this] { Refresh(); });
    }
    Refresh();
}

void ExploreButtons::OnDestroy() {
    if (GameManager* match = _match.get()) {
        match->OnStatusChanged.RemoveListener(_statusListener);
        match->OnEventsChanged.RemoveListener(_eventsListener);
    }
}

bool ExploreButtons::Shown() const {
    const GameManager* match = _match ? _match.get() : GameManager::instance(runtime());
    if (match == nullptr) {
        return false;
    }
    const MatchPhase phase = match->GetPhase();
    return match->GetWave() >= 2 &&
           (phase == MatchPhase::Idle || phase == MatchPhase::WaveStarting);
}

int ExploreButtons::Price() const {
    return Islands ? Islands->MakeIslandNeedCoin() : 0;
}

void ExploreButtons::Refresh() {
    const bool shown = Shown();
    const int price = Price();
    const GameManager* match = _match.get();
    const bool affordable = match != nullptr && match->GetCoin() >= price;
    // Coins change at every kill; the buttons only when what they show does.
    if (!_stale && shown == _shown && price == _price && affordable == _affordable) {
        return;
    }
    _stale = false;
    _shown = shown;
    _price = price;
    _affordable = affordable;
    for (const auto& ref : _buttons) {
        if (ExploreButton* button = ref.get()) {
            button->ShowCost(price);
            button->ShowAffordable(affordable);
            button->SetShown(shown);
        }
    }
}

OutletTag OutletTagOf(const IslandManager& islands, const IslandOutletData& outlet) {
    OutletTag tag;
    const RowColData& square = *outlet.CanExtendToIslandRowColData;
    tag.place = islands.GetIslandCenterWorldPositionByRowCol(square.RowIndex, square.ColIndex);
    const Island* from = outlet.OnIsland.get();
    const IslandData* own = from != nullptr ? from->Data().get() : nullptr;
    if (own == nullptr) {
        return tag;
    }
    // The square's rows grow towards the camera (down the screen), its columns to the right.
    const int down = square.RowIndex - own->RowIndex;
    const int right = square.ColIndex - own->ColIndex;
    constexpr float kClear = 0.15f;  // between the square's edge and the tag
    const float halfX = 0.5f * static_cast<float>(islands.IslandColCount) + kClear;
    const float halfZ = 0.5f * static_cast<float>(islands.IslandRowCount) + kClear;
    const glm::vec2 panel = kForecastPanelSize;
    const glm::vec2 button = kExploreButtonSize;
    // Across, the button stands under the middle of the panel; up, the panel's bottom is a gap
    // above the button's top.
    const float buttonInPanel = 0.5f * (panel.x - button.x);
    if (right != 0) {  // beyond the right or the left edge: both start (or end) there
        tag.place.x += static_cast<float>(right) * halfX;
        const float start = right > 0 ? 0.0f : 1.0f;
        const float side = right > 0 ? -1.0f : 1.0f;
        tag.labelPivot = {start, (panel.y + kForecastGap + 0.5f * button.y) / panel.y};
        tag.buttonPivot = {start + side * buttonInPanel / button.x, 0.5f};
    } else if (down > 0) {  // below the near edge: the panel's top is there
        tag.place.z -= halfZ;
        tag.labelPivot = {0.5f, 0.0f};
        tag.buttonPivot = {0.5f, -(panel.y + kForecastGap) / button.y};
    } else if (down < 0) {  // above the far edge: the button's bottom is there
        tag.place.z += halfZ;
        tag.labelPivot = {0.5f, (panel.y + kForecastGap + button.y) / panel.y};
        tag.buttonPivot = {0.5f, 1.0f};
    }
    return tag;
}

void ExploreButtons::Bind(ExploreButton& button, IslandOutletDataRef outlet) {
    button.init(std::move(outlet));
    if (button.Btn_Explore && button.Btn_Explore->onClick.listenerCount() == 0) {
        button.Btn_Explore->onClick.AddListener([this, ref = engine::Ref<ExploreButton>(button)] {
            PlayButtonClick(runtime());
            GameManager* match = GameManager::instance(runtime());
            const ExploreButton* pressed = ref.get();
            if (match != nullptr && pressed != nullptr && pressed->IslandOutletData()) {
                const RowColData& square = *pressed->Square();
                match->Submit(command::Explore{square.RowIndex, square.ColIndex, std::nullopt});
            }
        });
    }
}

void ExploreButtons::Rebuild() {
    runtime().log().Debug(engine::FormatNumber(runtime().time().time()) +
                          ":updateCanExtendBtnIsland()," + std::to_string(_buttons.size()));
    if (!Islands) {
        return;
    }
    const IslandManager& islands = *Islands;
    const std::vector<IslandOutletDataRef>& outlets = islands.AllIslandOutletDataList();
    const auto squareOf = [](const IslandOutletData& outlet) {
        const RowColData& beyond = *outlet.CanExtendToIslandRowColData;
        return IslandManager::GridKey(beyond.RowIndex, beyond.ColIndex);
    };
    // Each faced square keeps the button of the last outlet facing it. The table and the new
    // list keep their memory from one rebuild to the next.
    _facedSquares.clear();
    for (std::size_t i = 0; i < outlets.size(); ++i) {
        _facedSquares[squareOf(*outlets[i])].lastOutlet = i;
    }
    // Without a template no button can be made, so none is kept in place of a new one either.
    const bool canMake = ButtonTemplate != nullptr;

    // The old buttons: one per faced square is kept, those of squares that hold an island now
    // (and any second one of a square) go, and those bound to nothing or to a square no outlet
    // faces any more stay where they are.
    std::vector<engine::Ref<ExploreButton>>& buttons = _buttonListScratch;
    buttons.clear();
    std::vector<ExploreButton*> toRemove;
    for (const auto& ref : _buttons) {
        ExploreButton* button = ref.get();
        if (button == nullptr) {
            continue;
        }
        if (button->IslandOutletData() == nullptr) {
            buttons.push_back(ref);
            continue;
        }
        const RowColData& beyond = *button->Square();
        const auto faced =
            _facedSquares.find(IslandManager::GridKey(beyond.RowIndex, beyond.ColIndex));
        if (faced == _facedSquares.end()) {
            // No outlet faces an empty square with an island in it.
            if (islands.GetIslandByRowAndColIndex(beyond.RowIndex, beyond.ColIndex) != nullptr) {
                toRemove.push_back(button);
            } else {
                buttons.push_back(ref);
            }
        } else if (!canMake || faced->second.kept != nullptr) {
            toRemove.push_back(button);
        } else {
            faced->second.kept = button;
        }
    }

    // Then the faced squares in the order of their last outlets. The button objects stand in
    // the same order as the list: one that moves in it goes last among the scene's objects,
    // as a new one does.
    bool moving = false;
    for (std::size_t i = 0; i < outlets.size(); ++i) {
        const IslandOutletDataRef& outlet = outlets[i];
        const FacedSquare& square = _facedSquares.at(squareOf(*outlet));
        if (square.lastOutlet != i) {
            continue;
        }
        ExploreButton* button = square.kept;
        if (button != nullptr) {
            if (button->IslandOutletData() != outlet) {
                Bind(*button, outlet);
                moving = true;
            }
            if (moving) {
                button->gameObject().SetAsLastSibling();
            }
        } else {
            engine::GameObject* object = runtime().Instantiate(canMake ? ButtonTemplate : nullptr);
            button = object != nullptr ? object->GetComponent<ExploreButton>() : nullptr;
            if (button == nullptr) {
                continue;
            }
            Bind(*button, outlet);
            moving = true;
        }
        const OutletTag tag = OutletTagOf(islands, *outlet);
        button->transform().SetPosition(tag.place);
        if (auto* canvas = button->GetComponent<engine::Canvas>()) {
            canvas->pivot = tag.buttonPivot;
        }
        buttons.emplace_back(button);
    }

    std::swap(_buttons, buttons);
    buttons.clear();
    for (ExploreButton* button : toRemove) {
        runtime().Destroy(button->gameObject());
    }
    _stale = true;
    Refresh();
}

}  // namespace skerry
