#pragma once

#include <vector>

#include "engine/core/Template.h"

namespace skerry {

// The templates the game clones, filled by the prefab builders.
struct PrefabDatabase {
    engine::TemplateRef Enemy;
    engine::TemplateRef UserHome;
    engine::TemplateRef Island;
    engine::TemplateRef RoadArrow;
    std::vector<engine::TemplateRef> Node_1_List;  // cell templates by height 0 to 3
    engine::TemplateRef Bullet_Tower_Arrow;
    engine::TemplateRef Bullet_Tower_Mortar;
    engine::TemplateRef Bullet_Tower_IceBall;
    engine::TemplateRef Bullet_Tower_Snipe;
    engine::TemplateRef Explode_Bullet_Tower_Mortar;
    engine::TemplateRef Effect_EnemyDropCoin;
    engine::TemplateRef Tower_HandCard;
    engine::TemplateRef Event_HandCard;
    engine::TemplateRef ExploreButton;
    engine::TemplateRef Btn_ChooseOneCard_Tower;
    engine::TemplateRef Btn_ChooseOneCard_Event;
    engine::TemplateRef Tip;
    engine::TemplateRef Coin;
};

}  // namespace skerry
