#include "ui/WaveForecast.h"

#include "engine/widgets/Canvas.h"
#include "ui/ExploreButtons.h"

#include <algorithm>
#include <cstdint>

#include "config/GameConfigDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "ui/Texts.h"
#include "world/IslandManager.h"

namespace skerry {

namespace {

// The grid key of the empty square an outlet faces.
std::int64_t SquareOf(const IslandOutletData& outlet) {
    const RowColData& beyond = *outlet.CanExtendToIslandRowColData;
    return IslandManager::GridKey(beyond.RowIndex, beyond.ColIndex);
}

}  // namespace

std::string WaveForecast::KindsText(const std::vector<std::string>& names, Language language) {
    std::string text;
    constexpr std::size_t kNamed = 2;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) {
        if (i > 0) {
            text += Text(", ", language);
        }
        text += names[i];
    }
    if (names.size() > kNamed) {
        text += ' ';
        text += Text("+{} more", language, {std::to_string(names.size() - kNamed)});
    }
    return text;
}

void WaveForecast::Relabel() {
    _shownKey.clear();
    _shown = !_shown;  // whatever stood, it is written again
    Refresh();
}

std::vector<const OutletForecast*> WaveForecast::Labels() const {
    std::vector<const OutletForecast*> labels;
    for (const auto& ref : _labels) {
        if (const OutletForecast* label = ref.get();
            label != nullptr && label->gameObject().activeSelf()) {
            labels.push_back(label);
        }
    }
    return labels;
}

void WaveForecast::Start() {
    _match = GameManager::instance(runtime());
    Refresh();
}

void WaveForecast::Update() {
    Refresh();
}

void WaveForecast::Refresh() {
    const GameManager* match = _match.get();
    if (match == nullptr || !match->IslandManager) {
        return;
    }
    const MatchPhase phase = match->GetPhase();
    const bool before = phase == MatchPhase::Idle || phase == MatchPhase::WaveStarting;
    // While a free cell is selected the player builds: the labels wait for the cell to be let
    // go (the badge stays). A selected tower frames its range, often wide, and the labels show
    // what will walk into it.
    const bool labelled =
        before && (!match->state().selectedCell || match->SelectedTower() != nullptr);
    const std::vector<GameManager::OutletWave> wave =
        before ? match->NextWave() : std::vector<GameManager::OutletWave>{};
    const auto& outlets = match->IslandManager->AllIslandOutletDataList();

    // One label for each empty square that enemies wait in (outlets of two islands may face
    // one square), in the order of the first outlet facing it.
    struct Square {
        std::int64_t key = 0;
        const IslandOutletData* outlet = nullptr;
        int count = 0;
        std::vector<int> types;
    };
    std::vector<Square> squares;
    int total = 0;
    for (const GameManager::OutletWave& at : wave) {
        total += at.count;
        if (at.count == 0) {
            continue;
        }
        const IslandOutletData& outlet = *outlets[at.outlet];
        const std::int64_t key = SquareOf(outlet);
        auto square = std::find_if(squares.begin(), squares.end(),
                                   [key](const Square& s) { return s.key == key; });
        if (square == squares.end()) {
            squares.push_back({key, &outlet, 0, {}});
            square = squares.end() - 1;
        }
        square->count += at.count;
        for (const int type : at.types) {
            if (std::find(square->types.begin(), square->types.end(), type) ==
                square->types.end()) {
                square->types.push_back(type);
            }
        }
    }
    // What the labels would show: each square's place, count and kinds.
    std::vector<float> key;
    for (const Square& square : squares) {
        key.insert(key.end(), {static_cast<float>(square.key), static_cast<float>(square.count)});
        for (const int type : square.types) {
            key.push_back(static_cast<float>(type));
        }
        key.push_back(-1.0f);
    }
    if (!labelled) {
        squares.clear();
        key.push_back(-2.0f);
    }
    if (key == _shownKey && before == _shown) {
        return;
    }
    _shownKey = key;
    _shown = before;

    if (engine::GameObject* badge = Badge_Total.get()) {
        badge->SetActive(before && total > 0);
    }
    if (Text_Total) {
        Text_Total->SetText(std::to_string(total));
    }

    const GameConfigDataManager* config = match->GameConfigDataManager.get();
    std::size_t used = 0;
    const IslandManager& islands = *match->IslandManager;
    for (const Square& square : squares) {
        if (used == _labels.size()) {
            engine::GameObject* object = runtime().Instantiate(LabelTemplate);
            OutletForecast* made =
                object != nullptr ? object->GetComponent<OutletForecast>() : nullptr;
            if (made == nullptr) {
                break;  // no template: the badge alone tells the wave
            }
            _labels.emplace_back(*made);
        }
        OutletForecast* label = _labels[used++].get();
        if (label == nullptr) {
            continue;
        }
        // Where the square's explore button stands, above it.
        const OutletTag tag = OutletTagOf(islands, *square.outlet);
        label->transform().SetPosition(tag.place);
        if (auto* canvas = label->GetComponent<engine::Canvas>()) {
            canvas->pivot = tag.labelPivot;
        }
        const Language language = LanguageOf(runtime());
        if (label->Text_Count) {
            label->Text_Count->SetText(
                square.count == 1 ? Text("1 enemy", language)
                                  : Text("{} enemies", language, {std::to_string(square.count)}));
        }
        std::vector<std::string> names;
        for (const int type : square.types) {
            const GameConfigDataEntity_Enemy* row =
                config != nullptr ? config->GetEnemyConfigData(type) : nullptr;
            std::string name = row != nullptr ? EnemyName(*row, language) : std::string("#");
            if (row == nullptr) {
                name += std::to_string(type);
            }
            // A name wraps as a whole: its own spaces do not break.
            for (std::size_t at = name.find(' '); at != std::string::npos; at = name.find(' ')) {
                name.replace(at, 1, "\u00A0");
            }
            names.push_back(std::move(name));
        }
        if (label->Text_Kinds) {
            label->Text_Kinds->SetText(KindsText(names, language));
        }
        label->gameObject().SetActive(true);
    }
    for (std::size_t i = used; i < _labels.size(); ++i) {
        if (OutletForecast* label = _labels[i].get()) {
            label->gameObject().SetActive(false);
        }
    }
}

}  // namespace skerry
