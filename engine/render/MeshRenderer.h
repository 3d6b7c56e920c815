#pragma once
// Draws the mesh of the object's MeshFilter with the renderer's material slots: slot i draws
// sub-mesh i, with the mesh's vertex colours.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    const Mesh* DrawnMesh() const override;
    std::span<const Color> DrawnColors() const override;
};

} // namespace engine
