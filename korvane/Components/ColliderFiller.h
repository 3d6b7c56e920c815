#pragma once
// Holds a list of colliders with the colour and the occasion an editor would outline them in.
// It does nothing while the game runs; scenes carry it so their colliders stay listed together.
//   { "type": "ColliderFiller", "colliders": ["#Walls/Left", "#Walls/Right"], "drawType": 1 }
#include "engine/assets/FieldProblem.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korvane::Components {

class ColliderFiller final : public engine::Component {
public:
    // Content stores these numbers: never renumber.
    enum class DrawType : std::int32_t { DontDraw = 0, Always = 1, OnlyWhenSelected = 2 };

    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Color color{0, 1, 0, 1};
    DrawType drawType = DrawType::OnlyWhenSelected;

    std::optional<engine::FieldProblem> FindProblem() const;
    void Reflect(engine::Reflector& r) override;
};

} // namespace korvane::Components
