#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "world/IslandOutletData.h"

namespace skerry {

class ExploreButton;
class IslandOutletData;
class GameManager;
class IslandManager;

// An empty square's explore button and its label of the wave to come stand together just past
// the square's far side from the island facing it, so that neither covers the enemies waiting
// in the square, however large the view draws them: the label over the button on the screen.
// Their canvases, in canvas units: the label's panel stands a gap above the button.
inline constexpr glm::vec2 kExploreButtonSize{300.0f, 160.0f};
inline constexpr glm::vec2 kForecastPanelSize{620.0f, 206.0f};
inline constexpr float kForecastGap = 10.0f;
// The declutter group of both, on the map.
inline constexpr int kMapTagGroup = 1;

// Where the tag of an outlet's square stands (a point on the square's far edge, a little out)
// and the pivots of the button's and the label's canvases that put them beyond that point.
struct OutletTag {
    glm::vec3 place{0.0f};
    glm::vec2 buttonPivot{0.5f, 0.5f};
    glm::vec2 labelPivot{0.5f, 0.5f};
};
OutletTag OutletTagOf(const IslandManager& islands, const IslandOutletData& outlet);

// The explore buttons of the map: one for each empty square an outlet faces, bound to the last
// outlet facing it and showing the current price. They follow the outlets after every rebuild:
// a button whose square is still faced is kept, one whose square holds an island now goes, and
// a square faced anew gets a new one. They are shown from wave 2, between waves; a tap explores
// the square (a command of the match).
class ExploreButtons : public engine::Component {
public:
    using ListedAs = ExploreButtons;

    engine::Ref<IslandManager> Islands;
    engine::TemplateRef ButtonTemplate;

    const std::vector<engine::Ref<ExploreButton>>& Buttons() const { return _buttons; }
    // Follows the outlet list; called after each rebuild of it.
    void Rebuild();
    // Prices and visibility, from the match.
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool Shown() const;
    int Price() const;
    void Bind(ExploreButton& button, IslandOutletDataRef outlet);

    engine::Ref<GameManager> _match;
    std::vector<engine::Ref<ExploreButton>> _buttons;
    bool _stale = true;  // what the buttons show must be written again
    bool _shown = false;
    int _price = 0;
    bool _affordable = false;  // dimmed while the coins do not cover the price
    int _statusListener = 0;
    int _eventsListener = 0;

    // Working memory of the rebuild, kept so that a rebuild allocates little.
    struct FacedSquare {
        std::size_t lastOutlet = 0;
        ExploreButton* kept = nullptr;
    };
    std::unordered_map<std::uint64_t, FacedSquare> _facedSquares;
    std::vector<engine::Ref<ExploreButton>> _buttonListScratch;
};

}  // namespace skerry
