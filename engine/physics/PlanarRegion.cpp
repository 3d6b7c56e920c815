/*
 * Decides whether a triangle mesh is flat and, if so, where a rectangle in its plane lies. Of
 * checks the input, picks a frame, projects the triangles to 2D, collects the border edges and
 * sorts both into bands along y. Classify looks only at the bands the rectangle spans: border
 * edges first, and if none is met, the triangle under the centre decides. Queries leave the region
 * unchanged and write only to the caller's hint.
 */
#include "engine/physics/PlanarRegion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {

namespace {
btVector3 VertexAt(const std::vector<btScalar>& xyz, int index) {
    const std::size_t i = std::size_t(index) * 3;
    return btVector3(xyz[i], xyz[i + 1], xyz[i + 2]);
}

// Twice the signed area of a, b, p: positive when p is left of the line from a to b, 0 on it. For
// (0,0), (2,0), (1,3) it is 6.
float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
} // namespace

std::optional<PlanarRegion> PlanarRegion::Of(const std::vector<btScalar>& xyz,
                                             const std::vector<int>& triangles) {
    const std::size_t vertexCount = xyz.size() / 3;
    if (triangles.size() < 3) return std::nullopt;
    for (const int index : triangles)
        if (index < 0 || std::size_t(index) >= vertexCount) return std::nullopt;

    // The largest triangle gives the plane; every corner must lie on it.
    btVector3 normal(0, 0, 0), origin(0, 0, 0), low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    btScalar largest = 0;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const btVector3 a = VertexAt(xyz, triangles[t]);
        const btVector3 cross =
            (VertexAt(xyz, triangles[t + 1]) - a).cross(VertexAt(xyz, triangles[t + 2]) - a);
        // The length of the cross product is twice the triangle's area. The largest triangle gives
        // the steadiest normal, as a sliver's is mostly rounding.
        if (cross.length2() > largest) {
            largest = cross.length2();
            normal = cross;
            origin = a;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            low.setMin(VertexAt(xyz, triangles[t + k]));
            high.setMax(VertexAt(xyz, triangles[t + k]));
        }
    }
    if (largest <= 0) return std::nullopt;
    normal.normalize();
    // Rounding grows with the mesh, so the tolerance does too: 0.002 for a diagonal of 200, but
    // never below 0.00001.
    const btScalar tolerance = btScalar(1e-5) * std::max(btScalar(1), (high - low).length());
    for (const int index : triangles)
        if (std::abs((VertexAt(xyz, index) - origin).dot(normal)) > tolerance) return std::nullopt;

    PlanarRegion region;
    btVector3 u, w;
    btPlaneSpace1(normal, u, w);
    // u, w and normal form a right-handed set and become the columns of the basis, so frame() maps
    // plane coordinates to the mesh and inPlane does the reverse, dropping z.
    w = normal.cross(u);
    region._frame = btTransform(
        btMatrix3x3(u.x(), w.x(), normal.x(), u.y(), w.y(), normal.y(), u.z(), w.z(), normal.z()),
        origin);
    const auto inPlane = [&](int index) {
        const btVector3 d = VertexAt(xyz, index) - origin;
        return Vector2(float(d.dot(u)), float(d.dot(w)));
    };

    region._triangles.reserve(triangles.size() / 3);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        region._triangles.push_back(
            {inPlane(triangles[t]), inPlane(triangles[t + 1]), inPlane(triangles[t + 2])});

    std::vector<std::pair<int, int>> edges;
    edges.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            const int a = triangles[t + k], b = triangles[t + (k + 1) % 3];
            // The smaller index goes first, so two triangles that walk an edge in opposite
            // directions give the same pair.
            if (a != b) edges.emplace_back(std::min(a, b), std::max(a, b));
        }
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t j = i;
        while (j < edges.size() && edges[j] == edges[i]) ++j;
        // Sorting made equal pairs neighbours. A quad cut into 0 1 2 and 0 2 3 has (0, 2) twice,
        // which is dropped, and its four outer edges once. An edge with three or more uses also
        // counts as border.
        if (j - i != 2)
            region._edges.push_back({inPlane(edges[i].first), inPlane(edges[i].second)});
        i = j;
    }

    const Triangle& first = region._triangles.front();
    region._bottom = region._top = first.a.y;
    region._left = region._right = first.a.x;
    for (const Triangle& triangle : region._triangles)
        for (const Vector2 p : {triangle.a, triangle.b, triangle.c}) {
            region._bottom = std::min(region._bottom, p.y);
            region._top = std::max(region._top, p.y);
            region._left = std::min(region._left, p.x);
            region._right = std::max(region._right, p.x);
        }
    // One band per border edge, up to 256. BandOf reads these fields and _bottom, so they must be
    // set before Fill runs.
    region._bandCount = std::clamp(int(region._edges.size()), 1, 256);
    region._bandHeight = region._top > region._bottom
                             ? (region._top - region._bottom) / float(region._bandCount)
                             : 1.0f;
    region.Fill(region._edgeBands, region._edges.size(), [&](std::size_t i) {
        const Edge& e = region._edges[i];
        return std::pair(std::min(e.a.y, e.b.y), std::max(e.a.y, e.b.y));
    });
    region.Fill(region._triangleBands, region._triangles.size(), [&](std::size_t i) {
        const Triangle& t = region._triangles[i];
        return std::pair(std::min({t.a.y, t.b.y, t.c.y}), std::max({t.a.y, t.b.y, t.c.y}));
    });
    return region;
}

template <class Range>
void PlanarRegion::Fill(Bands& bands, std::size_t count, Range yRangeOf) const {
    // Counts the items of each band one slot up, sums the counts into starts, then places the
    // items. With item 0 in bands 0 and 1 and item 1 in band 1, the counts 0 1 2 become starts 0 1
    // 3, and items is 0 0 1.
    bands.start.assign(std::size_t(_bandCount) + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [low, high] = yRangeOf(i);
        for (int b = BandOf(low), last = BandOf(high); b <= last; ++b)
            ++bands.start[std::size_t(b) + 1];
    }
    for (std::size_t b = 1; b < bands.start.size(); ++b) bands.start[b] += bands.start[b - 1];
    bands.items.resize(std::size_t(bands.start.back()));
    std::vector<int> next(bands.start.begin(), bands.start.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [low, high] = yRangeOf(i);
        for (int b = BandOf(low), last = BandOf(high); b <= last; ++b)
            bands.items[std::size_t(next[std::size_t(b)]++)] = int(i);
    }
}

int PlanarRegion::BandOf(float y) const {
    const float band = std::floor((y - _bottom) / _bandHeight);
    // Heights beyond the mesh go to the end bands, limited before the conversion because a float
    // too large for int is undefined there. With bottom 0, height 2 and 4 bands, y 5 gives 2 and y
    // 8 gives 3.
    if (!(band > 0)) return 0;
    return band >= float(_bandCount) ? _bandCount - 1 : int(band);
}

bool PlanarRegion::Crosses(const Edge& edge, Vector2 min, Vector2 max) {
    // They meet if the bounding boxes overlap and the edge's line doesn't leave all four corners
    // strictly on one side. Edge (0,0)-(4,4) and rectangle (3,0)-(4,1) pass the first test, but
    // the cross products run from -16 to -8, so they don't meet.
    if (std::max(edge.a.x, edge.b.x) < min.x || std::min(edge.a.x, edge.b.x) > max.x ||
        std::max(edge.a.y, edge.b.y) < min.y || std::min(edge.a.y, edge.b.y) > max.y)
        return false;
    // Touching counts as crossing: near the border only the triangles decide.
    const float s0 = Cross(edge.a, edge.b, min), s1 = Cross(edge.a, edge.b, {max.x, min.y});
    const float s2 = Cross(edge.a, edge.b, {min.x, max.y}), s3 = Cross(edge.a, edge.b, max);
    return !((s0 > 0 && s1 > 0 && s2 > 0 && s3 > 0) || (s0 < 0 && s1 < 0 && s2 < 0 && s3 < 0));
}

bool PlanarRegion::Holds(const Triangle& t, Vector2 point) {
    const float ab = Cross(t.a, t.b, point), bc = Cross(t.b, t.c, point),
                ca = Cross(t.c, t.a, point);
    // Either winding; a point on a shared edge is on both triangles, a degenerate one holds none.
    return ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) &&
           (ab != 0 || bc != 0 || ca != 0);
}

bool PlanarRegion::OnTriangle(Vector2 point, int& hint) const {
    // The hint may be -1 or stem from another mesh, hence the range check. It stays as it was when
    // no triangle holds the point.
    if (hint >= 0 && std::size_t(hint) < _triangles.size() &&
        Holds(_triangles[std::size_t(hint)], point))
        return true;
    const int band = BandOf(point.y);
    for (int i = _triangleBands.start[std::size_t(band)];
         i < _triangleBands.start[std::size_t(band) + 1]; ++i) {
        const int triangle = _triangleBands.items[std::size_t(i)];
        if (Holds(_triangles[std::size_t(triangle)], point)) {
            hint = triangle;
            return true;
        }
    }
    return false;
}

PlanarRegion::Cover PlanarRegion::Classify(Vector2 min, Vector2 max, int& hint) const {
    if (max.x < _left || min.x > _right || max.y < _bottom || min.y > _top) return Cover::Outside;
    // BandOf never decreases as y grows, so an edge that shares a height with the rectangle also
    // shares a band with it.
    const int first = BandOf(min.y), last = BandOf(max.y);
    for (int band = first; band <= last; ++band)
        for (int i = _edgeBands.start[std::size_t(band)];
             i < _edgeBands.start[std::size_t(band) + 1]; ++i)
            if (Crosses(_edges[std::size_t(_edgeBands.items[std::size_t(i)])], min, max))
                return Cover::Edge;
    // The rectangle meets no border, so it lies wholly on one side of it: its centre tells.
    return OnTriangle((min + max) * 0.5f, hint) ? Cover::Inside : Cover::Outside;
}

} // namespace engine::detail
