#pragma once
// An infinite plane: a unit normal and the signed distance from the origin along it, so that the
// points p on the plane have Dot(normal, p) + distance == 0 and the normal's side is positive.
#include "engine/math/Mathf.h"
#include "engine/render/Ray.h"

namespace engine {

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    // Through inPoint, facing inNormal (normalised).
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(Normalized(inNormal)), distance(-Dot(normal, inPoint)) {}

    float GetDistanceToPoint(Vector3 point) const { return Dot(normal, point) + distance; }
    Vector3 ClosestPointOnPlane(Vector3 point) const {
        return point - normal * GetDistanceToPoint(point);
    }

    // Whether the ray meets the plane in front of its origin. enter is the distance along the ray
    // to where its line meets the plane (negative behind the origin), or 0 when the ray runs
    // parallel to the plane.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Dot(ray.direction, normal);
        if (Mathf::Approximately(along, 0)) {
            enter = 0;
            return false;
        }
        enter = -GetDistanceToPoint(ray.origin) / along;
        return enter > 0;
    }
};

} // namespace engine
