#pragma once
// Cuts 2D polygons into triangles with the GLU tessellator under the odd winding rule: a path
// inside another is an opening, one inside that is solid again. Paths may be in either direction
// and may cross (crossings become new vertices). Keep one and reuse it: the buffers stay.
#include "engine/math/Types.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct GLUtesselator;

namespace engine {

class PolygonTessellator {
public:
    PolygonTessellator();
    ~PolygonTessellator();
    PolygonTessellator(const PolygonTessellator&) = delete;
    PolygonTessellator& operator=(const PolygonTessellator&) = delete;

    // Replaces vertices and triangles (three indices each, counter-clockwise). The first vertices
    // are the paths' points in order; vertices made at crossings follow. Paths of fewer than three
    // points are skipped. Throws InvalidOperationException naming the GLU error when GLU fails.
    void Tessellate(std::span<const std::vector<Vector2>> paths, std::vector<Vector2>& vertices,
                    std::vector<int>& triangles);

private:
    struct Callbacks;

    GLUtesselator* _tess;
    std::vector<double> _coordinates;
    std::vector<Vector2>* _vertices = nullptr;
    std::vector<int>* _triangles = nullptr;
    std::string _error;
};

} // namespace engine
