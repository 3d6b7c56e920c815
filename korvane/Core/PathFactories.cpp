// The factories of Path: new scene objects carrying a path of a given shape.
#include "engine/core/Exception.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/Path.h"

#include <vector>

namespace korvane::Core {

namespace {

using engine::Quaternion;
using engine::Vector3;

// The shorter factory forms lay their shape out in the horizontal plane.
constexpr Vector3 kDefaultNormal = engine::Vector3Up();
// With the normal along world up, this sends a shape's local y axis along world forward. The pair
// must not be parallel, because together they fix the look rotation.
constexpr Vector3 kDefaultUp = engine::Vector3Forward();

// Shared by the polygon and the arc. The arc divides by sideCount - 1, which this keeps at 2 or
// more.
void CheckSideCount(int sideCount) {
    if (sideCount < 3)
        throw engine::ArgumentException("Side count can't be less that 3.", "sideCount");
}

} // namespace

Path& Path::Create() { return Create(engine::Vector3Zero()); }

Path& Path::Create(Vector3 pivotPosition) {
    engine::GameObject& object = engine::GameObject::Create("Path");
    // The pivot is set before any point is added, because world-space points are converted into
    // the space of this transform.
    object.transform().SetPosition(pivotPosition);
    return object.AddComponent<Path>();
}

Path& Path::Create(Vector3 pivotPosition, bool useGlobal, std::span<const Vector3> points) {
    Path& path = Create(pivotPosition);
    for (Vector3 position : points) path.AddPoint(position, useGlobal);
    return path;
}

Path& Path::CreatePolygon(int sideCount, float radius) {
    return CreatePolygon(engine::Vector3Zero(), sideCount, radius);
}

Path& Path::CreatePolygon(Vector3 pivotPosition, int sideCount, float radius) {
    return CreatePolygon(pivotPosition, kDefaultNormal, kDefaultUp, sideCount, radius);
}

// Turns one corner around the normal in equal steps. With sideCount 4 the corners stand at 0, 90,
// 180 and 270 degrees; 360 is not added, as the loop itself returns to the first corner.
Path& Path::CreatePolygon(Vector3 pivotPosition, Vector3 normal, Vector3 up, int sideCount,
                          float radius) {
    CheckSideCount(sideCount);
    if (radius <= 0) throw engine::ArgumentException("Radius must greater than 0.", "radius");
    normal = engine::Normalized(normal);
    // The look rotation sends local forward to the normal, so this local y offset lands in the
    // polygon's plane, on the side up points to.
    const Vector3 firstCorner = engine::LookRotation(normal, up) * Vector3(0, radius, 0);
    Path& path = Create(pivotPosition);
    for (int i = 0; i < sideCount; ++i)
        path.AddPoint(engine::AngleAxis(360.0f / float(sideCount) * float(i), normal) *
                      firstCorner);
    // Left open, the path would use the first and last corners as control points only and not pass
    // through them.
    path.SetLooped(true);
    return path;
}

Path& Path::CreateSpiral(float offsetAngle, int coils, float step, int pointsCountPerCoil,
                         bool use3D) {
    return CreateSpiral(engine::Vector3Zero(), offsetAngle, coils, step, pointsCountPerCoil, use3D);
}

Path& Path::CreateSpiral(Vector3 pivotPosition, float offsetAngle, int coils, float step,
                         int pointsCountPerCoil, bool use3D) {
    return CreateSpiral(pivotPosition, kDefaultNormal, kDefaultUp, offsetAngle, coils, step,
                        pointsCountPerCoil, use3D);
}

// Places coils * pointsCountPerCoil points at a radius that grows evenly with the angle, then puts
// one control point in front. With 2 coils of 4 points and step 2, the radii run 0, 0.5, 1 and so
// on to 3.5, and the path holds 9 points.
Path& Path::CreateSpiral(Vector3 pivotPosition, Vector3 normal, Vector3 up, float offsetAngle,
                         int coils, float step, int pointsCountPerCoil, bool use3D) {
    if (coils <= 0) throw engine::ArgumentException("Coils can't be less than 0.", "coils");
    if (step < 0 || engine::Mathf::Approximately(step, 0))
        throw engine::ArgumentException("Step can't be equal or less than 0.", "step");
    if (pointsCountPerCoil < 3)
        throw engine::ArgumentException("Points coint per coil cant be less than 3.",
                                        "pointsCountPerCoil");

    normal = engine::Normalized(normal);
    const Quaternion look = engine::LookRotation(normal, up);
    const float angle = 360.0f / float(pointsCountPerCoil);
    // Radius gained per radian, so a full turn of 2 pi adds exactly step.
    const float k = step / (2.0f * engine::Mathf::PI);
    const Vector3 initialDirection =
        look *
        (engine::AngleAxis(-offsetAngle - angle, engine::Vector3Back()) * engine::Vector3Up());
    const Quaternion turn = engine::AngleAxis(angle, normal);

    Path& path = Create(pivotPosition);
    Vector3 direction = initialDirection;
    // One step behind zero, because the loop advances the angle before using it: the first point
    // has theta 0 and sits on the pivot.
    float theta = -angle;
    Vector3 previousUnmoved = engine::Vector3Zero();
    const int count = coils * pointsCountPerCoil;
    for (int i = 0; i < count; ++i) {
        direction = turn * direction;
        theta += angle;
        Vector3 point = direction * (k * theta * engine::Mathf::Deg2Rad);
        if (use3D) {
            const Vector3 unmoved = point;
            // The height is the flat distance to the previous point, not a running sum, so it
            // grows as the chords lengthen outwards. The first point gets 0.
            point += normal * engine::Distance(unmoved, previousUnmoved);
            // Keeps the flat position, so that one point's height does not enter the next
            // distance.
            previousUnmoved = unmoved;
        }
        path.AddPoint(point);
    }
    // The outer control point of the open start, one step before theta 0. The negative radius puts
    // it opposite initialDirection; in 3D it also drops by its distance to the first point. With
    // step 2 and 4 points per coil that is 0.5 sideways and 0.5 down.
    Vector3 leadIn = initialDirection * (k * -angle * engine::Mathf::Deg2Rad);
    if (use3D) leadIn -= normal * engine::Distance(leadIn, path.Points().front().Position());
    // Inserted last, since the height above is measured from the point at the front. The pivot
    // point moves to index 1, where the open path begins.
    path.InsertPoint(0, leadIn);
    return path;
}

Path& Path::CreateArc(float width, float height, int sideCount) {
    return CreateArc(engine::Vector3Zero(), width, height, sideCount);
}

Path& Path::CreateArc(Vector3 pivotPosition, float width, float height, int sideCount) {
    return CreateArc(pivotPosition, kDefaultNormal, kDefaultUp, width, height, sideCount);
}

// Builds half an ellipse by stretching points of a unit half circle along r and u. With sideCount
// 5 the points are 45 degrees apart from -45 to 225, 7 in all, and the path passes through the 5
// from 0 to 180.
Path& Path::CreateArc(Vector3 pivotPosition, Vector3 normal, Vector3 up, float width, float height,
                      int sideCount) {
    CheckSideCount(sideCount);
    if (width <= 0 || height <= 0)
        throw engine::ArgumentException("Width and height must greater than 0.");
    normal = engine::Normalized(normal);
    up = engine::Normalized(up);
    const Quaternion look = engine::LookRotation(normal, up);
    const Vector3 r = look * engine::Vector3Right();
    const Vector3 u = look * engine::Vector3Up();
    // What must be added to a unit length to reach half the width, and below, the full height. For
    // width 6 and height 2 these are 2 and 1, so r becomes 3r and u becomes 2u.
    const float a = width * 0.5f - 1.0f;
    const float b = height - 1.0f;
    Path& path = Create(pivotPosition);
    // One point beyond each end: the outer control points of the open path.
    for (int i = -1; i <= sideCount; ++i) {
        const Vector3 v = engine::AngleAxis(180.0f / float(sideCount - 1) * float(i), normal) * r;
        const Vector3 widened = v + a * engine::Dot(v, r) * r;
        // r and u are perpendicular, so the widening has not changed the u part and the two
        // stretches stay independent.
        path.AddPoint(widened + b * engine::Dot(widened, u) * u);
    }
    return path;
}

Path& Path::CreateWave(float height, float frequency, int repeat, bool startToUp) {
    return CreateWave(engine::Vector3Zero(), height, frequency, repeat, startToUp);
}

Path& Path::CreateWave(Vector3 pivotPosition, float height, float frequency, int repeat,
                       bool startToUp) {
    return CreateWave(pivotPosition, kDefaultNormal, kDefaultUp, height, frequency, repeat,
                      startToUp);
}

// Lays out a zigzag of peaks and troughs, then adds a midpoint next to each end. The open path
// thus runs from midpoint to midpoint, starting at the pivot and covering repeat / frequency along
// its axis. It holds 2 * repeat + 4 points.
Path& Path::CreateWave(Vector3 pivotPosition, Vector3 normal, Vector3 up, float height,
                       float frequency, int repeat, bool startToUp) {
    if (height <= 0) throw engine::ArgumentException("Height must greater than 0.", "height");
    if (frequency <= 0)
        throw engine::ArgumentException("Frequency must greater than 0.", "frequency");
    if (repeat <= 0)
        throw engine::ArgumentException("Segments count can't be less that 1.", "repeat");
    normal = engine::Normalized(normal);
    up = engine::Normalized(up);
    // Reversing the normal keeps local y on the side of up but turns local x the other way.
    const Quaternion look = engine::LookRotation(-normal, up);
    Vector3 cursor = startToUp ? Vector3(-1, -1, 0) : Vector3(-1, 1, 0);
    Vector3 stride = startToUp ? Vector3(2, 2, 0) : Vector3(2, -2, 0);
    Path& path = Create(pivotPosition);
    for (int round = 0; round <= repeat; ++round) {
        for (int i = 0; i < 2; ++i) {
            // Cursor x advances by 2, so neighbours are 0.5 / frequency apart and a full period is
            // 1 / frequency. With height, frequency and repeat all 1 and startToUp set, the points
            // are (-0.25, -1), (0.25, 1), (0.75, -1) and (1.25, 1).
            path.AddPoint(look *
                          Vector3(cursor.x * 0.25f / frequency, cursor.y * height, cursor.z));
            cursor += stride;
            stride.y = -stride.y;
        }
    }
    const auto& points = path.Points();
    // In that example the midpoint is (0, 0). The old first point stays in front as the outer
    // control point.
    path.InsertPoint(1, (points[0].Position() + points[1].Position()) * 0.5f);
    // Counted after the first insertion, so it is the index of the current last point. Inserting
    // there keeps that point at the end as the other outer control point; the example gets (1, 0).
    const int last = path.PointsCount() - 1;
    path.InsertPoint(last, (points[last - 1].Position() + points[last].Position()) * 0.5f);
    return path;
}

} // namespace korvane::Core
