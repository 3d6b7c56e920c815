#pragma once
// The area a flat triangle mesh covers in its own plane, for contact tests that treat such a
// mesh as a plane with holes: whether a rectangle of the plane lies wholly on the mesh, wholly
// off it, or across one of its edges (then only the triangles themselves can tell).
#include "engine/math/Types.h"

#include <LinearMath/btTransform.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace engine::detail {

class PlanarRegion {
public:
    enum class Cover { Inside, Outside, Edge };

    // nullopt when the triangles do not all lie in one plane (or there are none).
    static std::optional<PlanarRegion> Of(const std::vector<btScalar>& xyz,
                                          const std::vector<int>& triangles);

    // Maps plane coordinates (x, y in the plane, z along its normal) into the mesh's frame.
    const btTransform& frame() const { return _frame; }
    // The rectangle is in plane coordinates. `hint` is the caller's memory of the triangle that
    // held its rectangle last time (any value will do; it is tried first and updated).
    Cover Classify(Vector2 min, Vector2 max, int& hint) const;

private:
    struct Edge {
        Vector2 a, b;
    };
    struct Triangle {
        Vector2 a, b, c;
    };
    // The plane is cut into bands along y; band i lists the items whose y range meets it in
    // items[start[i] .. start[i + 1]).
    struct Bands {
        std::vector<int> start;
        std::vector<int> items;
    };

    template <class Range> void Fill(Bands& bands, std::size_t count, Range yRangeOf) const;
    static bool Crosses(const Edge& edge, Vector2 min, Vector2 max);
    bool OnTriangle(Vector2 point, int& hint) const;
    static bool Holds(const Triangle& triangle, Vector2 point);
    int BandOf(float y) const;

    btTransform _frame;
    // The edges used by one triangle only: the outline and the openings. An edge of two
    // triangles whose corners are not shared counts too, which only makes more rectangles Edge.
    std::vector<Edge> _edges;
    std::vector<Triangle> _triangles;
    float _bottom = 0, _top = 0, _left = 0, _right = 0, _bandHeight = 1;
    int _bandCount = 1;
    Bands _edgeBands;
    Bands _triangleBands;
};

} // namespace engine::detail
