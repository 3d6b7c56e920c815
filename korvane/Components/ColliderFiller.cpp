/*
 * Validates and reflects a component that only carries data; the one rule it checks is that the
 * draw type is a known value.
 */
#include "korvane/Components/ColliderFiller.h"

#include "engine/reflect/Reflector.h"
#include "korvane/KorvaneRegistration.h"

#include <string>

namespace korvane::Components {

// An enum with a fixed underlying type can hold a number without an enumerator: 3 matches no case,
// leaves the switch and is reported with its value.
std::optional<engine::FieldProblem> ColliderFiller::FindProblem() const {
    switch (drawType) {
    case DrawType::DontDraw:
    case DrawType::Always:
    case DrawType::OnlyWhenSelected:
        return std::nullopt;
    }
    return engine::FieldProblem{
        "drawType", "the draw type is " + std::to_string(static_cast<std::int32_t>(drawType)) +
                        "; 0 (DontDraw), 1 (Always) and 2 (OnlyWhenSelected) are possible"};
}

void ColliderFiller::Reflect(engine::Reflector& r) {
    r.Field("colliders", colliders);
    r.Field("color", color);
    r.Field("drawType", drawType);
}

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::ColliderFiller, engine::Component, Components);
