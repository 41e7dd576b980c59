#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/widgets/TextLabel.h"
#include "world/NodeData.h"

namespace skerry {

class TowerBase;

// The scene object of one cell: towers stand on it and road arrows on it show the way.
class Node : public engine::Component {
public:
    static constexpr const char* kTag = "Node";

    engine::Ref<engine::GameObject> Block;
    engine::Ref<engine::GameObject> Ground;     // the cell's column, drawn with its island's ground
    engine::Ref<engine::TextLabel> Text_Range;  // may be absent
    engine::Ref<engine::TextLabel> Text_RowAndCol;
    engine::Ref<engine::GameObject> TopFacePos;
    NodeDataRef data;
    // The template of the road arrow a road cell shows; set by its island before init.
    engine::TemplateRef RoadArrow;
    engine::Ref<TowerBase> _tower;
    engine::Ref<engine::GameObject> _roadArrow;

    // Binds the record and dresses the cell by its kind; a block cell becomes a road-kind cell
    // that keeps its block.
    void init(NodeDataRef nodeData);

    TowerBase* GetTower() const { return _tower.get(); }
    void SetTower(std::nullptr_t) { _tower.reset(); }
    // A template so the cell needs no tower header; the tower is set on its cell's top face.
    template <class Tower = TowerBase>
    void SetTower(Tower* tower) {
        _tower = tower;
        if (tower != nullptr) {
            PlaceOnTopFace(tower->gameObject());
        }
    }

    // Turns the road arrow, if any, to a heading in degrees (0 +z, 90 +x), keeping its tilt.
    void SetRoadArrowAngle(float angle);

private:
    void PlaceOnTopFace(engine::GameObject& object) const;
};

}  // namespace skerry
