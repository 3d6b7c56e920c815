/*
 * Keeps a list of points in the object's local space and finds the place, direction and rotation
 * at a distance along the Catmull-Rom curve through them. Each point has one stored length, that
 * of the segment starting at it; open paths leave some of these out of their public segments. An
 * edit changes the points, then UpdateLengths measures the segments it touched and SumLength
 * renews the total and the running distances. A distance query takes off whole laps, finds the
 * public segment, maps it to its stored one and walks the same chords the length was measured
 * with. World conversion and laps come last.
 */
#include "korvane/Core/Path.h"

#include "engine/core/Exception.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/CatmullRomSpline.h"
#include "korvane/KorvaneRegistration.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace korvane::Core {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Positions closer than this (squared) are the same position.
constexpr float kSamePositionSqr = 9.9999994e-11f;
// Directions shorter than this are undefined and reported as the zero vector.
constexpr float kMinDirection = 1e-5f;
// Two rotations count as equal above this. For unit quaternions the dot is the cosine of half the
// angle between them, so the limit is about 0.16 degrees.
constexpr float kSameRotationDot = 0.999999f;

Vector3 DirectionOf(Vector3 v) {
    const float length = engine::Magnitude(v);
    return length > kMinDirection ? v / length : engine::Vector3Zero();
}

} // namespace

// An open path of three or more points uses its first point only to shape the curve, and from four
// points on its last one as well. So 5 points leave 3 on the path, while 4 and 3 both leave 2.
// Looped paths pass through all their points.
int Path::PointsCountOnPath() const {
    const int n = PointsCount();
    if (n < 3 || _looped) return n;
    return n <= 4 ? 2 : n - 2;
}

// Five points make 2 segments when open and 5 when looped, the fifth leading from the last point
// back to the first. One point makes none, looped or not.
int Path::SegmentsCount() const {
    const int n = PointsCount();
    if (n < 2) return 0;
    if (_looped) return n;
    return n < 4 ? 1 : n - 3;
}

// Stored segment i starts at point i. An open path of three or more points begins at point 1, so
// its public segment 0 is stored segment 1; otherwise both numberings agree.
int Path::FirstPublicStoredSegment() const { return (!_looped && PointsCount() > 2) ? 1 : 0; }

int Path::StoredSegment(int publicSegment) const {
    return publicSegment + FirstPublicStoredSegment();
}

int Path::WrapIndex(int index) const {
    const int n = PointsCount();
    if (n == 0) return index;
    // The second modulo brings negative indices into range: with 5 points, -1 gives -1, then 4. An
    // empty path returns the index as it came, which CheckIndex then rejects in GetPointByIndex.
    return (index % n + n) % n;
}

Path& Path::SetResolution(int resolution) {
    _resolution = engine::Mathf::Clamp(resolution, MinResolution, MaxResolution);
    // The step has to be set before the lengths are rebuilt, because they are measured with it. A
    // finer step follows the curve more closely, so the path's length changes with the resolution.
    _step = 1.0f / float(_resolution);
    RecomputeAllLengths();
    SumLength();
    return *this;
}

Path& Path::SetLooped(bool looped) {
    _looped = looped;
    // Summing again is enough here. Stored lengths are measured with wrapped neighbours whether or
    // not the path is looped; the switch only changes which of them count.
    SumLength();
    return *this;
}

// ---- Editing ---------------------------------------------------------------------------------

Vector3 Path::ToLocal(Vector3 position, bool useGlobal) const {
    return useGlobal ? transform().InverseTransformPoint(position) : position;
}

Point Path::FromWorld(Point point) const {
    // World to path space, the reverse of ToWorld: the inverse of the object's rotation goes on
    // the left of the point's.
    return Point(transform().InverseTransformPoint(point.Position()),
                 engine::Inverse(transform().rotation()) * point.Rotation());
}

void Path::CheckIndex(int index, int size) const {
    if (index < 0 || index >= size)
        throw engine::ArgumentOutOfRangeException("Index was out of range. Must be non-negative "
                                                  "and less than the size of the collection.",
                                                  "index");
}

void Path::AddPoint(float x, float y, float z, bool useGlobal) {
    AddPoint(Vector3(x, y, z), useGlobal);
}
void Path::AddPoint(Vector3 position, bool useGlobal) {
    // The position is local by now, so false keeps it from being converted a second time. The
    // identity rotation is meant in path space, even when the position came in world space.
    AddPoint(Point(ToLocal(position, useGlobal), engine::QuaternionIdentity()), false);
}
void Path::AddPoint(Point point, bool useGlobal) {
    _points.push_back(useGlobal ? FromWorld(point) : point);
    // The length list must grow with the points, or UpdateLengths would find the sizes unequal and
    // rebuild everything. Segment s is shaped by points s-1 to s+2, so the new point n-1 touches
    // segments n-3 to n, where n wraps to 0.
    _segmentsLengths.push_back(0);
    const int n = PointsCount();
    UpdateLengths({n - 3, n - 2, n - 1, n});
}

void Path::InsertPoint(int index, float x, float y, float z, bool useGlobal) {
    InsertPoint(index, Vector3(x, y, z), useGlobal);
}
void Path::InsertPoint(int index, Vector3 position, bool useGlobal) {
    InsertPoint(index, Point(ToLocal(position, useGlobal), engine::QuaternionIdentity()), false);
}
void Path::InsertPoint(int index, Point point, bool useGlobal) {
    // One more than the count is allowed, so an index equal to the count appends.
    CheckIndex(index, PointsCount() + 1);
    _points.insert(_points.begin() + index, useGlobal ? FromWorld(point) : point);
    _segmentsLengths.insert(_segmentsLengths.begin() + index, 0.0f);
    UpdateLengths({index - 2, index - 1, index, index + 1});
}

bool Path::ContainsPoint(float x, float y, float z, bool useGlobal) const {
    return IndexOfPoint(Vector3(x, y, z), useGlobal) >= 0;
}
bool Path::ContainsPoint(Vector3 position, bool useGlobal) const {
    return IndexOfPoint(position, useGlobal) >= 0;
}
bool Path::ContainsPoint(Point point, bool useGlobal) const {
    return IndexOfPoint(point, useGlobal) >= 0;
}

int Path::IndexOfPoint(float x, float y, float z, bool useGlobal) const {
    return IndexOfPoint(Vector3(x, y, z), useGlobal);
}
int Path::IndexOfPoint(Vector3 position, bool useGlobal) const {
    const Vector3 local = ToLocal(position, useGlobal);
    // The first match wins when several points share the position.
    for (int i = 0; i < PointsCount(); ++i)
        if (engine::SqrMagnitude(_points[i].Position() - local) < kSamePositionSqr) return i;
    return -1;
}
int Path::IndexOfPoint(Point point, bool useGlobal) const {
    const Point local = useGlobal ? FromWorld(point) : point;
    // Whole points are compared with Point's own equality, not with the distance tolerance of the
    // position overload.
    auto found = std::find(_points.begin(), _points.end(), local);
    return found == _points.end() ? -1 : int(found - _points.begin());
}

bool Path::RemovePoint(float x, float y, float z, bool useGlobal) {
    return RemovePoint(Vector3(x, y, z), useGlobal);
}
bool Path::RemovePoint(Vector3 position, bool useGlobal) {
    const int index = IndexOfPoint(position, useGlobal);
    if (index < 0) return false;
    // Only the first match is removed; duplicates further on stay.
    RemovePointAt(index);
    return true;
}
bool Path::RemovePoint(Point point, bool useGlobal) {
    const int index = IndexOfPoint(point, useGlobal);
    if (index < 0) return false;
    RemovePointAt(index);
    return true;
}

void Path::RemovePointAt(int index) {
    CheckIndex(index, PointsCount());
    _points.erase(_points.begin() + index);
    _segmentsLengths.erase(_segmentsLengths.begin() + index);
    // Once the point is gone, only the segments whose four control points span the gap have
    // changed: two before the index and the one now at it. If the last point was removed, index
    // wraps to 0.
    UpdateLengths({index - 2, index - 1, index});
}

void Path::ClearPoints() {
    _points.clear();
    _segmentsLengths.clear();
    // With no points left this resets the total to 0 and the running distances to a single 0.
    UpdateLengths({});
}

void Path::SetPoint(int index, float x, float y, float z, bool useGlobal) {
    SetPoint(index, Vector3(x, y, z), useGlobal);
}
void Path::SetPoint(int index, Vector3 position, bool useGlobal) {
    // Checked here as well as in the overload called below, because the old rotation is read from
    // the point first.
    CheckIndex(index, PointsCount());
    SetPoint(index, Point(ToLocal(position, useGlobal), _points[index].Rotation()), false);
}
void Path::SetPoint(int index, Quaternion rotation, bool useGlobal) {
    CheckIndex(index, PointsCount());
    const Quaternion local =
        useGlobal ? engine::Inverse(transform().rotation()) * rotation : rotation;
    SetPoint(index, Point(_points[index].Position(), local), false);
}
void Path::SetPoint(int index, float x, float y, float z, Quaternion rotation, bool useGlobal) {
    SetPoint(index, Point(Vector3(x, y, z), rotation), useGlobal);
}
void Path::SetPoint(int index, Vector3 position, Quaternion rotation, bool useGlobal) {
    SetPoint(index, Point(position, rotation), useGlobal);
}
void Path::SetPoint(int index, Point point, bool useGlobal) {
    CheckIndex(index, PointsCount());
    _points[index] = useGlobal ? FromWorld(point) : point;
    // Point k is a control of segments k-2 to k+1, so moving point 4 changes segments 2, 3, 4 and
    // 5. Ends wrap, and short paths are measured whole instead.
    UpdateLengths({index - 2, index - 1, index, index + 1});
}

// ---- Segment lengths -------------------------------------------------------------------------

Path::Controls Path::ControlsOf(int storedSegment) const {
    // The segment runs from the second control to the third; the outer two only bend it. Indices
    // wrap on open paths too: with three points, segment 1 takes points 0, 1, 2 and 0 again. The
    // path must not be empty.
    return {_points[WrapIndex(storedSegment - 1)].Position(),
            _points[WrapIndex(storedSegment)].Position(),
            _points[WrapIndex(storedSegment + 1)].Position(),
            _points[WrapIndex(storedSegment + 2)].Position()};
}

float Path::SampleStep() const {
    // _step comes from data as well; a value the resolution could not have produced would stall or
    // overrun the sampling loops, so it is derived again then.
    if (_step >= 1.0f / float(MaxResolution) && _step <= 1.0f) return _step;
    // A NaN step fails the test above and is replaced here too.
    return 1.0f / float(engine::Mathf::Clamp(_resolution, MinResolution, MaxResolution));
}

// Measures the segment as a chain of chords between samples, not as the exact arc.
// _segmentCalculatorIndex picks the way: one point has no length, two are joined by a straight
// line, and three or more follow the curve. It must match the current point count before this is
// called.
float Path::ComputeSegmentLength(int storedSegment) const {
    switch (_segmentCalculatorIndex) {
    case 1:
        return 0.0f;
    case 2:
        return engine::Distance(_points[0].Position(), _points[1].Position());
    case 3:
        break;
    default:
        return 0.0f;
    }
    const Controls c = ControlsOf(storedSegment);
    const float step = SampleStep();
    float length = 0.0f;
    Vector3 previous = c.p1;
    for (float t = step; t < 1.0f; t += step) {
        const Vector3 sample = CatmullRomSpline::CalculatePoint(t, c.p0, c.p1, c.p2, c.p3);
        length += engine::Distance(previous, sample);
        previous = sample;
    }
    // The loop stops short of t = 1, so the last chord to the end point is added here. With a step
    // of 0.25 that makes three sampled chords and this one; with a step of 1 only this one is
    // left.
    return length + engine::Distance(previous, c.p2);
}

void Path::RecomputeAllLengths() {
    // Hand-written data may list lengths that do not match the points; they are all rebuilt then.
    _segmentsLengths.resize(_points.size(), 0.0f);
    // Set before the loop, since ComputeSegmentLength branches on it.
    _segmentCalculatorIndex = std::min(int(_segmentsLengths.size()), 3);
    for (int i = 0; i < int(_segmentsLengths.size()); ++i)
        _segmentsLengths[i] = ComputeSegmentLength(i);
}

void Path::UpdateLengths(std::initializer_list<int> changedSegments) {
    _segmentCalculatorIndex = std::min(int(_segmentsLengths.size()), 3);
    // Up to four points, the four segments around an edit are the whole path, and going between
    // one, two and three points changes how lengths are measured at all. From five points on, only
    // the listed segments need work. The caller must have resized both lists already.
    if (_segmentsLengths.size() != _points.size() || _segmentsLengths.size() < 5) {
        RecomputeAllLengths();
    } else {
        for (int segment : changedSegments) {
            const int i = WrapIndex(segment);
            _segmentsLengths[i] = ComputeSegmentLength(i);
        }
    }
    SumLength();
}

void Path::SumLength() {
    // The last running distance is the whole length. The list has at least its leading 0, so
    // back() is valid even for an empty path.
    BuildDistancesToSegments();
    _length = _distancesToSegments.back();
}

// Entry k is the distance from the path's start to the start of public segment k, and the last
// entry is the total. An open path of five points with stored lengths 9, 2, 3, 9, 9 counts only
// segments 1 and 2, giving 0, 2, 5. Being const, it lets a query rebuild the list after a load.
void Path::BuildDistancesToSegments() const {
    const int first = FirstPublicStoredSegment();
    const int count = SegmentsCount();
    const int stored = int(_segmentsLengths.size());
    _distancesToSegments.resize(std::size_t(count) + 1);
    float total = 0.0f;
    _distancesToSegments[0] = total;
    for (int k = 0; k < count; ++k) {
        // Lengths not stored for loaded points count as 0, as GetSegmentLength reports them.
        if (first + k < stored) total += _segmentsLengths[std::size_t(first + k)];
        _distancesToSegments[std::size_t(k) + 1] = total;
    }
    _distancesToSegmentsStale = false;
}

const std::vector<float>& Path::DistancesToSegments() const {
    // Edits rebuild the list at once through SumLength; only loading leaves it stale, to be built
    // on the first query.
    if (_distancesToSegmentsStale) BuildDistancesToSegments();
    return _distancesToSegments;
}

std::pair<int, float> Path::FindSegment(float distance) const {
    const int segments = SegmentsCount();
    // Fewer than two points make no segment; GetPointAtDistance then throws for the segment 0
    // returned here.
    if (segments == 0) return {0, distance};
    const std::vector<float>& toSegment = DistancesToSegments();
    // The first segment whose end lies at or beyond the distance holds it, so a distance on a
    // joint belongs to the segment ending there.
    const auto end = std::lower_bound(toSegment.begin() + 1, toSegment.end(), distance);
    if (end == toSegment.end()) {
        // Past the summed lengths (a loaded total larger than they are): the end of the path.
        return {segments - 1, GetSegmentLength(segments - 1)};
    }
    // The search skips the leading 0, so distance 0 lands in segment 0. With running distances 0,
    // 2, 5, a distance of 2 gives segment 0 at 2, and 2.5 gives segment 1 at 0.5.
    const int segment = int(end - toSegment.begin()) - 1;
    return {segment, distance - toSegment[std::size_t(segment)]};
}

float Path::GetSegmentLength(int segment) const {
    if (segment < 0 || segment >= SegmentsCount())
        throw engine::ArgumentException(fmt::format("Segment {0} not exist.", segment), "segment");
    const int stored = StoredSegment(segment);
    if (stored >= int(_segmentsLengths.size())) return 0.0f; // lengths not stored for loaded points
    return _segmentsLengths[stored];
}

// ---- Directions and sampling -----------------------------------------------------------------

Vector3 Path::StartDirection(int storedSegment) const {
    const Controls c = ControlsOf(storedSegment);
    // The direction is that of the first chord, from the segment's start to the sample one step
    // on, so it depends on the resolution.
    return DirectionOf(CatmullRomSpline::CalculatePoint(SampleStep(), c.p0, c.p1, c.p2, c.p3) -
                       c.p1);
}

Vector3 Path::EndDirection(int storedSegment) const {
    const Controls c = ControlsOf(storedSegment);
    // Passing the controls in reverse runs the curve backwards, so one step from its start is one
    // step before the segment's end. The result points forwards, into the end point.
    return DirectionOf(c.p2 -
                       CatmullRomSpline::CalculatePoint(SampleStep(), c.p3, c.p2, c.p1, c.p0));
}

PointData Path::ToWorld(PointData local) const {
    const engine::Transform& t = transform();
    return PointData(t.TransformPoint(local.Position()), t.rotation() * local.Rotation(),
                     t.TransformDirection(local.Direction));
}

PointData Path::GetPointByIndex(int index, bool useGlobal) const {
    // A wrapped index is in range whenever there are points, so this throws only for an empty
    // path.
    CheckIndex(WrapIndex(index), PointsCount());
    const int i = WrapIndex(index);
    PointData local(_points[i], PointsCount() == 1 ? engine::Vector3Zero() : StartDirection(i));
    return useGlobal ? ToWorld(local) : local;
}

PointData Path::GetPointOnPathByIndex(int index, bool useGlobal) const {
    const int n = PointsCount();
    if (index < 0 || n == 0)
        throw engine::ArgumentException("Index can't be less than 0.", "index");
    if (!_looped && n >= 3) {
        // Skips the leading control point of an open path. With five points, indices 0 to 2 mean
        // points 1 to 3 and 3 throws; with three points, 0 and 1 mean points 1 and 2. Looped paths
        // and shorter ones let a large index wrap instead.
        ++index;
        if ((n == 3 && index > 2) || (n > 3 && index > n - 2))
            throw engine::ArgumentException("Index can't be greater than end points count.",
                                            "index");
    }
    return GetPointByIndex(index, useGlobal);
}

// Expects a stored segment number, d in 0..segmentLength and t as the same place in 0..1. The
// distance d finds the position on the curve, while t blends the rotations of the segment's two
// points.
PointData Path::SampleStoredSegment(int s, float d, float t, float segmentLength) const {
    const int n = PointsCount();
    if (n == 2) {
        // Segment 0 runs from the first point to the second, and segment 1, the way back on a
        // looped path, from the second to the first.
        const Point& start = _points[s == 0 ? 0 : 1];
        const Point& end = _points[s == 0 ? 1 : 0];
        Vector3 position = _points[0].Position();
        Vector3 direction = engine::Vector3Zero();
        if (engine::SqrMagnitude(end.Position() - start.Position()) >= kSamePositionSqr) {
            position = engine::LerpUnclamped(start.Position(), end.Position(), t);
            direction = DirectionOf(end.Position() - start.Position());
        }
        const Quaternion rotation = engine::Dot(start.Rotation(), end.Rotation()) > kSameRotationDot
                                        ? _points[0].Rotation()
                                        : engine::Lerp(start.Rotation(), end.Rotation(), t);
        return PointData(position, rotation, direction);
    }

    // At a joint the stored point is returned itself, with the direction in which the segment
    // starting there sets off.
    if (engine::Mathf::Approximately(d, 0.0f)) return GetPointByIndex(s);
    if (engine::Mathf::Approximately(d, segmentLength)) {
        // Stored numbers start at 1 on an open path, so its last segment equals the count: with
        // five points there are 2 segments, stored as 1 and 2. The path's end takes the direction
        // of arrival, as no further segment of the path leaves it.
        const bool lastSegment = _looped ? s == SegmentsCount() - 1 : s == SegmentsCount();
        if (lastSegment) return PointData(_points[WrapIndex(s + 1)], EndDirection(s));
        return GetPointByIndex(s + 1);
    }

    const Controls c = ControlsOf(s);
    const float step = SampleStep();
    Vector3 previous = c.p1;
    Vector3 next = c.p2;
    float remaining = d;
    float piece = 0.0f;
    bool found = false;
    // Repeats the steps of ComputeSegmentLength, so the chords add up to the stored length. With
    // chords of 2, 2 and 1 and d = 3, the first is used up and 1 remains, half of the second.
    for (float u = step; u < 1.0f; u += step) {
        const Vector3 sample = CatmullRomSpline::CalculatePoint(u, c.p0, c.p1, c.p2, c.p3);
        piece = engine::Distance(previous, sample);
        if (remaining <= piece) {
            next = sample;
            found = true;
            break;
        }
        remaining -= piece;
        previous = sample;
    }
    if (!found) {
        // The distance lies on the closing chord to the end point, which the loop does not reach.
        next = c.p2;
        piece = engine::Distance(previous, next);
    }
    // A piece of zero length (coincident samples) has no fraction to take.
    const float f = piece > 0.0f ? engine::Mathf::Clamp01(remaining / piece) : 0.0f;
    const Vector3 position = previous + (next - previous) * f;
    const Vector3 direction =
        piece > kMinDirection ? (next - previous) / piece : engine::Vector3Zero();
    // Rotation turns evenly over the whole segment, not chord by chord.
    const Quaternion rotation =
        engine::Lerp(_points[s].Rotation(), _points[WrapIndex(s + 1)].Rotation(), t);
    return PointData(position, rotation, direction);
}

PointData Path::GetPointAtDistance(int segment, float distance, bool useNormalizedDistance,
                                   bool useGlobal) const {
    if (PointsCount() < 2)
        throw engine::ArgumentException(fmt::format("Path does not contain segment {0}.", segment),
                                        "segment");
    // Throws for a segment number outside the public range.
    const float length = GetSegmentLength(segment);
    float t, d;
    if (useNormalizedDistance) {
        t = engine::Mathf::Clamp01(distance);
        d = length * t;
    } else {
        // Distances outside the segment stop at its ends: on a length of 8, 10 gives d = 8 and t =
        // 1. They do not run on into the next segment.
        d = engine::Mathf::Clamp(distance, 0.0f, length);
        // A segment of zero length is all one place: its start.
        t = length > 0.0f ? d / length : 0.0f;
    }
    const PointData local = SampleStoredSegment(StoredSegment(segment), d, t, length);
    return useGlobal ? ToWorld(local) : local;
}

PointData Path::GetPointAtDistance(float distance, bool useNormalizedDistance,
                                   bool useGlobal) const {
    if (PointsCount() == 0)
        throw engine::Exception(fmt::format("Path \"{}\" does not contain points.", name()));
    if (useNormalizedDistance) distance *= _length;
    // Negative distances are taken as the start.
    const float D = std::max(distance, 0.0f);

    float r = 0.0f;
    float laps = 0.0f;
    // A path of zero length has nowhere to go but its start (and a remainder by 0 is undefined).
    if (_length > 0.0f) {
        r = std::fmod(D, _length);
        const float whole = std::floor(D / _length);
        const bool onLapEnd = engine::Mathf::Approximately(r, 0.0f);
        // An exact multiple of the length counts as the end of the lap just finished, not the
        // start of the next. On a length of 10, distance 25 gives 2 laps and 5 more, and 20 gives
        // 1 lap and the full 10. Distance 0 stays at the start with no laps.
        laps = onLapEnd ? std::max(whole - 1.0f, 0.0f) : whole;
        if (!engine::Mathf::Approximately(D, 0.0f) && onLapEnd) r = _length;
    }

    const auto [segment, within] = FindSegment(r);
    const PointData result = GetPointAtDistance(segment, within, false, useGlobal);
    return laps > 0.0f ? AddLaps(result, laps, useGlobal) : result;
}

PointData Path::AddLaps(PointData sample, float laps, bool useGlobal) const {
    // Laps of an open path follow on from its end: each is shifted and turned by the change from
    // the first to the last on-path point, taken in the space the result is reported in.
    // A looped path wraps instead: no shift, no turn.
    Vector3 offset = engine::Vector3Zero();
    Quaternion turn = engine::QuaternionIdentity();
    if (!_looped && PointsCount() > 1) {
        const int firstOnPath = FirstPublicStoredSegment();
        Point from = _points[std::size_t(firstOnPath)];
        // With five points on an open path this is point 3, the last one the path reaches; the
        // outer control points take no part.
        Point to = _points[std::size_t(firstOnPath + PointsCountOnPath() - 1)];
        if (useGlobal) {
            const engine::Transform& t = transform();
            const Quaternion rotation = t.rotation();
            from = Point(t.TransformPoint(from.Position()), rotation * from.Rotation());
            to = Point(t.TransformPoint(to.Position()), rotation * to.Rotation());
        }
        offset = to.Position() - from.Position();
        // Chosen so that turn * from gives to, the change of rotation over one lap.
        turn = to.Rotation() * engine::Inverse(from.Rotation());
    }
    sample.SetPosition(sample.Position() + offset * laps);
    // Unclamped because laps may exceed 1: 2 laps turn twice as far. If one lap leads 10 units
    // along x, a sample at x = 4 moves to x = 24 after 2 laps.
    sample.SetRotation(engine::SlerpUnclamped(engine::QuaternionIdentity(), turn, laps) *
                       sample.Rotation());
    return sample;
}

// ---- Resolution from shape -------------------------------------------------------------------

void Path::Optimize() {
    const int n = PointsCount();
    if (n < 3) {
        // Up to two points there is no curve, so a single step will do.
        SetResolution(1);
        return;
    }
    int first = 0, last = n - 1;
    if (!_looped) {
        // Only points on the open path are weighed: 1 and 2 of three, 1 to 3 of five. The control
        // points still count as neighbours.
        first = 1;
        last = n == 3 ? 2 : n - 2;
    }
    float m = 1.0f;
    for (int i = first; i <= last; ++i) {
        const Vector3 p = _points[i].Position();
        const Vector3 toPrevious = _points[WrapIndex(i - 1)].Position() - p;
        const Vector3 toNext = _points[WrapIndex(i + 1)].Position() - p;
        const float a = engine::Magnitude(toPrevious);
        const float b = engine::Magnitude(toNext);
        const float c = std::fabs(engine::Dot(DirectionOf(toPrevious), DirectionOf(toNext)));
        // c is 0 when the neighbours are at a right angle and 1 when all three points lie on a
        // line, so value runs from 8.5 to 16.
        float value = (c + 1.0f) * 0.5f * 15.0f + 1.0f;
        // A neighbour on the point itself gives no spacing ratio (it would be infinite or
        // undefined).
        if (a > kMinDirection && b > kMinDirection) {
            // The ratio is turned to longer over shorter. Up to 2.5 it adds nothing; at 5 it adds
            // a tenth, so 16 becomes 17.6. The highest value of all points decides, cut to a whole
            // number below.
            float ratio = a / b;
            if (ratio < 1.0f) ratio = b / a;
            value += (std::max(ratio / 2.5f, 1.0f) - 1.0f) * value * 0.1f;
        }
        m = std::max(m, value);
    }
    // Bounded before the conversion: the property clamps to MaxResolution anyway.
    m = std::min(m, float(MaxResolution));
    SetResolution(std::max(int(m), 4));
}

bool Path::StoredLengthsAreLengths() const {
    // An empty path passes, as both lists are empty.
    return _segmentsLengths.size() == _points.size() &&
           std::all_of(_segmentsLengths.begin(), _segmentsLengths.end(),
                       [](float length) { return length >= 0.0f; }); // false for NaN too
}

void Path::Awake() {
    // Usable loaded lengths are kept as they are, along with the loaded total; the running
    // distances follow on the first query. Otherwise the step is derived first, since measuring
    // depends on it.
    if (StoredLengthsAreLengths()) return;
    _step = 1.0f / float(engine::Mathf::Clamp(_resolution, MinResolution, MaxResolution));
    RecomputeAllLengths();
    SumLength();
}

void Path::Reflect(engine::Reflector& r) {
    // The running distances are not a field, and loading may replace the lengths they were built
    // from.
    _distancesToSegmentsStale = true;
    r.Field("_points", _points);
    r.Field("_segmentsLengths", _segmentsLengths);
    r.Field("_segmentCalculatorIndex", _segmentCalculatorIndex);
    r.Field("_resolution", _resolution);
    r.Field("_step", _step);
    r.Field("_looped", _looped);
    r.Field("_length", _length);
}

} // namespace korvane::Core

KORVANE_REGISTER_TYPE(korvane::Core::Path, engine::Component, Core);
