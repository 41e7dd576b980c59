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

// Where an empty square's explore button and its label of the wave to come stand: just past
// the square's far side from the island facing it, so that neither covers the enemies waiting
// in the square. The label stands above the button on the screen; `up` and `across` are how far
// the two reach from this point on the map, up the screen and to each side.
glm::vec3 OutletTagPlace(const IslandManager& islands, const IslandOutletData& outlet);
inline constexpr float kOutletTagUp = 1.7f;
inline constexpr float kOutletTagDown = 0.45f;
inline constexpr float kOutletTagAcross = 1.55f;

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
