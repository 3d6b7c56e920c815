/*
 * Turns control points and sampled places into text. Both ToString methods go through the ToText
 * overloads, so the number formats stay the same in each.
 */
#include "korvane/Core/Point.h"

#include "korvane/Core/PointData.h"

#include <fmt/format.h>

namespace korvane::Core {

std::string ToText(engine::Vector3 value) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", value.x, value.y, value.z);
}

std::string ToText(engine::Quaternion value) {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", value.x, value.y, value.z, value.w);
}

std::string Point::ToString() const {
    // Doubled braces are fmt's escape for a literal brace.
    return fmt::format("Point: {{Position: {0}, Rotation: {1}}}", ToText(_position),
                       ToText(_rotation));
}

std::string PointData::ToString() const {
    return fmt::format("PointData: {{Position: {0}, Rotation: {1}, Direction: {2}}}",
                       ToText(Position()), ToText(Rotation()), ToText(Direction));
}

} // namespace korvane::Core
