#pragma once
// A component holding control points that form a uniform Catmull–Rom spline. It keeps every
// segment's length cached (recomputing only the neighbourhood of a change once it has five or
// more points), and the distance from the start to every segment, so that a sample by distance
// finds its segment by binary search. It samples positions, rotations and travel directions by
// distance, in its own space or in world space. On an open path of three or more points the first
// and last points are control points only; public segment numbers count the segments the path
// passes through.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "korvane/Core/Point.h"
#include "korvane/Core/PointData.h"

#include <initializer_list>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

namespace korvane::Core {

class Path final : public engine::Component {
public:
    static constexpr int MinResolution = 1;
    static constexpr int MaxResolution = 100;

    int PointsCount() const { return int(_points.size()); }
    // The points the path passes through (all of them on a looped path or one of fewer than three).
    int PointsCountOnPath() const;
    int SegmentsCount() const;
    int Resolution() const { return _resolution; }
    // Clamped to 1..100; recomputes every segment length.
    Path& SetResolution(int resolution);
    bool Looped() const { return _looped; }
    Path& SetLooped(bool looped);
    float Length() const { return _length; }

    // With useGlobal, positions and rotations given are in world space and are converted into the
    // path's space; otherwise they are local.
    void AddPoint(float x, float y, float z, bool useGlobal = false);
    void AddPoint(engine::Vector3 position, bool useGlobal = false);
    void AddPoint(Point point, bool useGlobal = false);
    // Inserts before index (0..PointsCount); another index throws ArgumentOutOfRangeException.
    void InsertPoint(int index, float x, float y, float z, bool useGlobal = false);
    void InsertPoint(int index, engine::Vector3 position, bool useGlobal = false);
    void InsertPoint(int index, Point point, bool useGlobal = false);
    // Positions match within the engine's vector tolerance; a Point matches position and rotation
    // exactly.
    bool ContainsPoint(float x, float y, float z, bool useGlobal = false) const;
    bool ContainsPoint(engine::Vector3 position, bool useGlobal = false) const;
    bool ContainsPoint(Point point, bool useGlobal = false) const;
    // -1 when nothing matches.
    int IndexOfPoint(float x, float y, float z, bool useGlobal = false) const;
    int IndexOfPoint(engine::Vector3 position, bool useGlobal = false) const;
    int IndexOfPoint(Point point, bool useGlobal = false) const;
    // Removes the first match; false when there is none.
    bool RemovePoint(float x, float y, float z, bool useGlobal = false);
    bool RemovePoint(engine::Vector3 position, bool useGlobal = false);
    bool RemovePoint(Point point, bool useGlobal = false);
    void RemovePointAt(int index);
    void ClearPoints();
    // Index 0..PointsCount-1, else ArgumentOutOfRangeException. The position forms keep the
    // rotation, the rotation form keeps the position.
    void SetPoint(int index, float x, float y, float z, bool useGlobal = false);
    void SetPoint(int index, engine::Vector3 position, bool useGlobal = false);
    void SetPoint(int index, engine::Quaternion rotation, bool useGlobal = false);
    void SetPoint(int index, float x, float y, float z, engine::Quaternion rotation,
                  bool useGlobal = false);
    void SetPoint(int index, engine::Vector3 position, engine::Quaternion rotation,
                  bool useGlobal = false);
    void SetPoint(int index, Point point, bool useGlobal = false);

    // The control point at the wrapped index, with the start direction of the segment beginning
    // there. A path without points throws ArgumentOutOfRangeException.
    PointData GetPointByIndex(int index, bool useGlobal = false) const;
    // Counts only the points on the path (on an open path of three or more points, 0 is point 1).
    PointData GetPointOnPathByIndex(int index, bool useGlobal = false) const;
    // For a public segment 0..SegmentsCount-1, else ArgumentException.
    float GetSegmentLength(int segment) const;
    // Within one public segment; the distance is clamped to the segment (or, normalised, to 0..1).
    PointData GetPointAtDistance(int segment, float distance, bool useNormalizedDistance = false,
                                 bool useGlobal = false) const;
    // Along the whole path. Past the end, an open path repeats itself shifted (and turned) by its
    // first-to-last offset per lap; a looped path wraps. Exact multiples of Length land on the end
    // of a lap. Negative distances count as 0.
    PointData GetPointAtDistance(float distance, bool useNormalizedDistance = false,
                                 bool useGlobal = false) const;

    // Picks a resolution from how sharply the path turns and how unevenly its points are spaced.
    void Optimize();

    // i taken modulo PointsCount (negative values from the end); unchanged when there are no
    // points.
    int WrapIndex(int index) const;

    // Factories: each makes a new scene object "Path" at pivotPosition (the world origin when
    // omitted) carrying a Path, and returns the path. Points are in the path's local space. The
    // shorter shape forms use normal = world up and up = world forward. Arguments are checked
    // before anything is made (ArgumentException).
    static Path& Create();
    static Path& Create(engine::Vector3 pivotPosition);
    static Path& Create(engine::Vector3 pivotPosition, bool useGlobal,
                        std::span<const engine::Vector3> points);
    static Path& Create(engine::Vector3 pivotPosition, bool useGlobal,
                        std::initializer_list<engine::Vector3> points) {
        return Create(pivotPosition, useGlobal,
                      std::span<const engine::Vector3>(points.begin(), points.size()));
    }
    template <std::ranges::input_range Positions>
    requires(!std::ranges::contiguous_range<Positions>) static Path& Create(
        engine::Vector3 pivotPosition, bool useGlobal, Positions&& points) {
        Path& path = Create(pivotPosition);
        for (engine::Vector3 position : points) path.AddPoint(position, useGlobal);
        return path;
    }
    static Path& CreatePolygon(int sideCount, float radius);
    static Path& CreatePolygon(engine::Vector3 pivotPosition, int sideCount, float radius);
    static Path& CreatePolygon(engine::Vector3 pivotPosition, engine::Vector3 normal,
                               engine::Vector3 up, int sideCount, float radius);
    static Path& CreateSpiral(float offsetAngle, int coils, float step, int pointsCountPerCoil,
                              bool use3D);
    static Path& CreateSpiral(engine::Vector3 pivotPosition, float offsetAngle, int coils,
                              float step, int pointsCountPerCoil, bool use3D);
    static Path& CreateSpiral(engine::Vector3 pivotPosition, engine::Vector3 normal,
                              engine::Vector3 up, float offsetAngle, int coils, float step,
                              int pointsCountPerCoil, bool use3D);
    static Path& CreateArc(float width, float height, int sideCount);
    static Path& CreateArc(engine::Vector3 pivotPosition, float width, float height, int sideCount);
    static Path& CreateArc(engine::Vector3 pivotPosition, engine::Vector3 normal,
                           engine::Vector3 up, float width, float height, int sideCount);
    static Path& CreateWave(float height, float frequency, int repeat, bool startToUp);
    static Path& CreateWave(engine::Vector3 pivotPosition, float height, float frequency,
                            int repeat, bool startToUp);
    static Path& CreateWave(engine::Vector3 pivotPosition, engine::Vector3 normal,
                            engine::Vector3 up, float height, float frequency, int repeat,
                            bool startToUp);

    // The control points themselves, local space.
    const std::vector<Point>& Points() const { return _points; }

    // Fields written through here may change the lengths: the distances to the segments are built
    // again on the next sample.
    void Reflect(engine::Reflector& r) override;
    // A path written by hand lists only its points, or lengths that cannot be lengths (negative,
    // not a number): they are all computed then.
    void Awake() override;

private:
    // The four positions shaping stored segment i (points i-1 .. i+2, wrapped).
    struct Controls {
        engine::Vector3 p0, p1, p2, p3;
    };
    Controls ControlsOf(int storedSegment) const;
    int StoredSegment(int publicSegment) const;
    int FirstPublicStoredSegment() const;
    float SampleStep() const;
    float ComputeSegmentLength(int storedSegment) const;
    engine::Vector3 StartDirection(int storedSegment) const;
    engine::Vector3 EndDirection(int storedSegment) const;
    PointData SampleStoredSegment(int storedSegment, float d, float t, float segmentLength) const;
    PointData ToWorld(PointData local) const;
    // Shifts and turns a sample of an open path by laps times its first-to-last change.
    PointData AddLaps(PointData sample, float laps, bool useGlobal) const;
    // The public segment holding distance (0..Length) and the distance left within it.
    std::pair<int, float> FindSegment(float distance) const;
    Point FromWorld(Point point) const;
    engine::Vector3 ToLocal(engine::Vector3 position, bool useGlobal) const;
    void CheckIndex(int index, int size) const;

    // Re-chooses the length rule, recomputes the listed stored segments (all of them below five
    // points) and sums the total again.
    void UpdateLengths(std::initializer_list<int> changedSegments);
    void RecomputeAllLengths();
    bool StoredLengthsAreLengths() const;
    // Builds the distances to the segments and takes the total from them.
    void SumLength();
    const std::vector<float>& DistancesToSegments() const;
    void BuildDistancesToSegments() const;

    std::vector<Point> _points;
    std::vector<float> _segmentsLengths;
    int _segmentCalculatorIndex = 0;
    int _resolution = 1;
    float _step = 1;
    bool _looped = false;
    float _length = 0;
    // [k]: the summed length of the public segments before public segment k, k = 0..SegmentsCount,
    // added from the first on, so the last one is the total. Not saved: built from the lengths
    // whenever they may have changed.
    mutable std::vector<float> _distancesToSegments;
    mutable bool _distancesToSegmentsStale = true;
};

} // namespace korvane::Core
