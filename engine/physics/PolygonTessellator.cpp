/*
 * Feeds closed paths to GLU and collects index triangles through callbacks. Tessellate lends the
 * caller's two lists to the callbacks through member pointers, valid only while a polygon is open.
 * Points travel through GLU as indices packed into its void pointers, so the lists may grow freely
 * meanwhile. Errors are recorded during the run and thrown once GLU has finished.
 */
#include "engine/physics/PolygonTessellator.h"

#include "engine/core/Exception.h"

#include <GL/glu.h>

#include <cstdint>

namespace engine {

#ifndef CALLBACK
#define CALLBACK
#endif

struct PolygonTessellator::Callbacks {
    using Fn = void(CALLBACK*)();

    static void CALLBACK Begin(GLenum, void*) {}
    // Registering an edge-flag callback makes GLU emit separate triangles only (no fans or strips).
    static void CALLBACK EdgeFlag(GLboolean, void*) {}
    static void CALLBACK Vertex(void* vertex, void* data) {
        auto& self = *static_cast<PolygonTessellator*>(data);
        self._triangles->push_back(int(reinterpret_cast<std::intptr_t>(vertex)));
    }
    // GLU calls this where edges cross or points merge. The new vertex goes at the end of the
    // list, and its position there is the index GLU later hands to Vertex.
    static void CALLBACK Combine(GLdouble coords[3], void* [4], GLfloat[4], void** out,
                                 void* data) {
        auto& self = *static_cast<PolygonTessellator*>(data);
        const int index = int(self._vertices->size());
        self._vertices->push_back(Vector2(float(coords[0]), float(coords[1])));
        *out = reinterpret_cast<void*>(std::intptr_t(index));
    }
    static void CALLBACK Error(GLenum code, void* data) {
        auto& self = *static_cast<PolygonTessellator*>(data);
        // Only the first error is kept.
        if (self._error.empty()) self._error = reinterpret_cast<const char*>(gluErrorString(code));
    }
};

PolygonTessellator::PolygonTessellator() : _tess(gluNewTess()) {
    if (!_tess) throw InvalidOperationException("The GLU tessellator could not be created.");
    gluTessProperty(_tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // A fixed normal along z keeps the triangles counter-clockwise whatever the direction of the
    // paths; otherwise GLU derives one from the points.
    gluTessNormal(_tess, 0, 0, 1);
    gluTessCallback(_tess, GLU_TESS_BEGIN_DATA, Callbacks::Fn(&Callbacks::Begin));
    gluTessCallback(_tess, GLU_TESS_EDGE_FLAG_DATA, Callbacks::Fn(&Callbacks::EdgeFlag));
    gluTessCallback(_tess, GLU_TESS_VERTEX_DATA, Callbacks::Fn(&Callbacks::Vertex));
    gluTessCallback(_tess, GLU_TESS_COMBINE_DATA, Callbacks::Fn(&Callbacks::Combine));
    gluTessCallback(_tess, GLU_TESS_ERROR_DATA, Callbacks::Fn(&Callbacks::Error));
}

PolygonTessellator::~PolygonTessellator() { gluDeleteTess(_tess); }

void PolygonTessellator::Tessellate(std::span<const std::vector<Vector2>> paths,
                                    std::vector<Vector2>& vertices, std::vector<int>& triangles) {
    vertices.clear();
    triangles.clear();
    std::size_t total = 0;
    for (const auto& path : paths) total += path.size();
    // GLU keeps pointers to the coordinates until the polygon ends: no reallocation meanwhile.
    _coordinates.resize(total * 3);
    vertices.reserve(total + 8);
    _vertices = &vertices;
    _triangles = &triangles;
    _error.clear();

    gluTessBeginPolygon(_tess, this);
    std::size_t next = 0;
    for (const auto& path : paths) {
        // Short paths still fill their places, so `next` stays equal to the size of `vertices`.
        // With paths of 4, 2 and 4 points, the third starts at index 6.
        if (path.size() < 3) {
            for (const Vector2& point : path) vertices.push_back(point);
            next += path.size();
            continue;
        }
        gluTessBeginContour(_tess);
        for (const Vector2& point : path) {
            double* xyz = &_coordinates[next * 3];
            xyz[0] = point.x;
            xyz[1] = point.y;
            xyz[2] = 0;
            vertices.push_back(point);
            gluTessVertex(_tess, xyz, reinterpret_cast<void*>(std::intptr_t(next)));
            ++next;
        }
        gluTessEndContour(_tess);
    }
    gluTessEndPolygon(_tess);
    _vertices = nullptr;
    _triangles = nullptr;
    // On failure the triangles are emptied, but the vertices gathered so far stay.
    if (!_error.empty()) {
        triangles.clear();
        throw InvalidOperationException("Tessellating the polygon failed: " + _error + ".");
    }
    // Keeps whole triangles only: 7 indices become 6.
    triangles.resize(triangles.size() - triangles.size() % 3);
}

} // namespace engine
