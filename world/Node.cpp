#include "world/Node.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace skerry {

void Node::init(NodeDataRef nodeData) {
    data = std::move(nodeData);
    if (data->WalkAble == NodeData::kBlock) {
        if (Block) {
            Block->SetActive(true);
        }
        data->WalkAble = NodeData::kRoad;
    } else if (data->WalkAble == NodeData::kRoad) {
        if (Block) {
            Block->SetActive(false);
        }
        if (Text_Range) {
            Text_Range->SetText("");
        }
        if (engine::GameObject* arrow = runtime().Instantiate(RoadArrow, &gameObject())) {
            arrow->transform().localPosition = glm::vec3(0.0f);
            _roadArrow = arrow;
        }
    }
    if (Text_RowAndCol) {
        Text_RowAndCol->SetText("");
    }
}

void Node::SetRoadArrowAngle(float angle) {
    engine::GameObject* arrow = _roadArrow.get();
    if (arrow == nullptr) {
        return;
    }
    engine::Transform& t = arrow->transform();
    const glm::quat current = t.rotation();
    // Replace the turn about the vertical and keep pitch and roll.
    const glm::quat tilt = glm::inverse(engine::WithHeadingOnly(current)) * current;
    t.SetRotation(engine::FromHeading(angle) * tilt);
}

void Node::PlaceOnTopFace(engine::GameObject& object) const {
    if (TopFacePos) {
        object.transform().SetPosition(TopFacePos->transform().position());
    }
}

}  // namespace skerry
