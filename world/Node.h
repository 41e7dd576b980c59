#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "world/NodeData.h"

namespace skerry {

class Island;
class TowerBase;

// One cell of an island: its record, the tower standing on it, and the road arrow or the
// boulder it shows. A cell is data its island keeps, not a scene object: its places in the
// world follow the island, sunk, rising or standing, and its look is drawn with the island's.
class Node {
public:
    NodeDataRef data;

    Island* island() const { return _island; }
    int Row() const { return _row; }
    int Col() const { return _col; }

    TowerBase* GetTower() const { return _tower.get(); }
    void SetTower(std::nullptr_t) {
        _tower.reset();
        _towerObject.reset();
    }
    // A template so the cell needs no tower header; the tower is set on the cell's top face.
    template <class Tower = TowerBase>
    void SetTower(Tower* tower) {
        _tower = tower;
        _towerObject.reset();
        if (tower != nullptr) {
            _towerObject = tower->gameObject();
        }
        SeatTower();
    }
    // Sets its tower, if it has one, on its top face where that is now: a tower built while
    // its island is sunk or rising rises with it.
    void SeatTower() const;

    // A block cell shows its boulder (its record says road: nothing walks or stands there).
    bool HasBlock() const { return _block; }
    // A road cell shows its road and an arrow; the arrow's heading in degrees (0 +z, 90 +x).
    bool HasRoadArrow() const { return _roadArrow; }
    float RoadArrowHeading() const { return _roadArrowHeading; }
    // Turns the road arrow, if the cell has one.
    void SetRoadArrowAngle(float angle);

    // The cell's origin in its island's space, and in the world.
    const glm::vec3& LocalPosition() const { return _local; }
    glm::vec3 Position() const;
    // The point on its top face, in the world: a tower built on it stands there, and the
    // camera frames it when the cell is selected.
    glm::vec3 TopFacePosition() const;
    // The top face's height above the cell's origin.
    float TopFaceHeight() const;

private:
    friend class Island;

    Island* _island = nullptr;
    int _row = 0;
    int _col = 0;
    glm::vec3 _local{0.0f};
    bool _block = false;
    bool _roadArrow = false;
    float _roadArrowHeading = 0.0f;
    engine::Ref<TowerBase> _tower;
    engine::Ref<engine::GameObject> _towerObject;  // the tower's, which the cell moves
};

// A cell held by something that may outlive its island's scene: the island and the cell's place.
class CellRef {
public:
    CellRef() = default;
    CellRef(Node* node);  // NOLINT(google-explicit-constructor): a cell is its reference
    Node* get() const;
    explicit operator bool() const { return get() != nullptr; }
    Node* operator->() const { return get(); }
    bool operator==(const Node* node) const { return get() == node; }

private:
    engine::Ref<Island> _island;
    int _row = -1;
    int _col = -1;
};

}  // namespace skerry
