#pragma once
// A control point of a Path: a position in the path's local space and the orientation it carries.
#include "engine/math/Rotation.h"
#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"

#include <string>

namespace korvane::Core {

class Point {
public:
    Point() = default;
    Point(float x, float y, float z) : _position(x, y, z) {}
    Point(float x, float y, float z, engine::Quaternion rotation)
        : _position(x, y, z), _rotation(rotation) {}
    Point(engine::Vector3 position, engine::Quaternion rotation)
        : _position(position), _rotation(rotation) {}

    engine::Vector3 Position() const { return _position; }
    void SetPosition(engine::Vector3 position) { _position = position; }
    engine::Quaternion Rotation() const { return _rotation; }
    void SetRotation(engine::Quaternion rotation) { _rotation = rotation; }

    // "Point: {Position: (x, y, z), Rotation: (x, y, z, w)}".
    std::string ToString() const;

    // Exact comparison of position and rotation.
    friend bool operator==(const Point&, const Point&) = default;

    void Reflect(engine::Reflector& r) {
        r.Field("_position", _position);
        r.Field("_rotation", _rotation);
    }

private:
    engine::Vector3 _position{0, 0, 0};
    engine::Quaternion _rotation = engine::QuaternionIdentity();
};

// The engine's text forms of vectors (two decimals) and rotations (five), as in the point texts.
std::string ToText(engine::Vector3 value);
std::string ToText(engine::Quaternion value);

} // namespace korvane::Core
