#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

class TowerBase;

// What the selected built tower is: its picture and name, the row's attack, range and rate,
// and beside them the bonuses it has (events, and the height of its cell for the range), what
// it does and what it is good at.
class Panel_TowerInfo : public engine::Component {
public:
    engine::Ref<engine::Image> Image_Tower;
    engine::Ref<engine::TextLabel> Text_Name;
    engine::Ref<engine::TextLabel> Text_ATK;
    engine::Ref<engine::TextLabel> Text_RNG;
    engine::Ref<engine::TextLabel> Text_SPD;
    engine::Ref<engine::TextLabel> Text_ATK_Add;
    engine::Ref<engine::TextLabel> Text_RNG_Add;
    engine::Ref<engine::TextLabel> Text_SPD_Add;

    void refresh(const TowerBase& tower);
};

// "+" and the bonus to two decimals (halves to even), or nothing for no bonus.
std::string BonusText(float bonus);

}  // namespace skerry
