#pragma once
// A place sampled on a Path: its position and rotation, and the unit travel direction there
// (the zero vector where the direction is undefined).
#include "korvane/Core/Point.h"

namespace korvane::Core {

class PointData {
public:
    PointData() = default;
    PointData(Point point, engine::Vector3 direction) : _point(point), Direction(direction) {}
    PointData(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 direction)
        : _point(position, rotation), Direction(direction) {}

    engine::Vector3 Position() const { return _point.Position(); }
    void SetPosition(engine::Vector3 position) { _point.SetPosition(position); }
    engine::Quaternion Rotation() const { return _point.Rotation(); }
    void SetRotation(engine::Quaternion rotation) { _point.SetRotation(rotation); }

    operator Point() const { return _point; }

    // "PointData: {Position: …, Rotation: …, Direction: …}".
    std::string ToString() const;

    Point _point;
    engine::Vector3 Direction{0, 0, 0};
};

} // namespace korvane::Core
