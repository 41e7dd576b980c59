#include "world/Node.h"

#include <glm/gtc/matrix_transform.hpp>

#include "world/CellShape.h"
#include "world/Island.h"

namespace skerry {

glm::vec3 Node::Position() const {
    return _island != nullptr ? _island->transform().TransformPoint(_local) : _local;
}

float Node::TopFaceHeight() const {
    return CellTopFaceHeight(data != nullptr ? data->Height : 0);
}

glm::vec3 Node::TopFacePosition() const {
    // The point (0, top, 0) of the cell's own space, which sits at its origin in the island's:
    // the island's matrix times the cell's, applied to the point.
    const glm::mat4 cell = glm::translate(glm::mat4(1.0f), _local);
    const glm::mat4 toWorld =
        _island != nullptr ? _island->transform().localToWorldMatrix() * cell : cell;
    return glm::vec3(toWorld * glm::vec4(0.0f, TopFaceHeight(), 0.0f, 1.0f));
}

void Node::SeatTower() const {
    if (engine::GameObject* tower = _towerObject.get()) {
        tower->transform().SetPosition(TopFacePosition());
    }
}

void Node::SetRoadArrowAngle(float angle) {
    if (_roadArrow) {
        _roadArrowHeading = angle;
    }
}

CellRef::CellRef(Node* node) {
    if (node != nullptr && node->island() != nullptr) {
        _island = node->island();
        _row = node->Row();
        _col = node->Col();
    }
}

Node* CellRef::get() const {
    const Island* island = _island.get();
    return island != nullptr ? island->GetNodeByRowAndCol(_row, _col) : nullptr;
}

}  // namespace skerry
