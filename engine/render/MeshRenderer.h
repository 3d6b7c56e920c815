#pragma once
// Draws the mesh of the object's MeshFilter with the renderer's material slots.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    const Mesh* DrawnMesh() const override;
};

} // namespace engine
