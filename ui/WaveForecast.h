#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/widgets/TextLabel.h"
#include "ui/GameSettings.h"

namespace skerry {

class GameManager;

// One outlet's label of the wave to come: how many wait there, and their kinds.
class OutletForecast : public engine::Component {
public:
    engine::Ref<engine::TextLabel> Text_Count;
    engine::Ref<engine::TextLabel> Text_Kinds;
};

// The wave to come, before it sets off: over each empty square where enemies wait, a label of
// how many and of which kinds, standing just above the square's explore button (so the button
// never covers it), and the wave's total on a badge of the start-wave button. Read from the
// enemies already placed; gone while the wave walks, and the labels while a free cell is selected.
class WaveForecast : public engine::Component {
public:
    using ListedAs = WaveForecast;

    // The label of one outlet, with an OutletForecast.
    engine::TemplateRef LabelTemplate;
    engine::Ref<engine::GameObject> Badge_Total;
    engine::Ref<engine::TextLabel> Text_Total;

    // The kinds of a label: the first two names, and how many more.
    static std::string KindsText(const std::vector<std::string>& names,
                                 Language language = Language::English);
    // Writes the labels again (in another language).
    void Relabel();
    // The labels shown, in outlet order (for tests).
    std::vector<const OutletForecast*> Labels() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();

    engine::Ref<GameManager> _match;
    std::vector<engine::Ref<OutletForecast>> _labels;
    std::vector<float> _shownKey;  // what the labels show, to rebuild them only when it changes
    bool _shown = false;
};

}  // namespace skerry
