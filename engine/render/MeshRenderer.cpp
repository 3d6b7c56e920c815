/*
 * Answers what to draw by asking the object's MeshFilter on each call, so a mesh changed there
 * shows up without notice to the renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/geometry/Mesh.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

ENGINE_REGISTER_TYPE(engine::MeshRenderer, engine::Renderer, "MeshRenderer", "engine.MeshRenderer",
                     "engine");

namespace engine {

const Mesh* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

std::span<const Color> MeshRenderer::DrawnColors() const {
    const Mesh* mesh = DrawnMesh();
    // A missing filter and a filter without a mesh both end here as an empty span.
    return mesh ? std::span<const Color>(mesh->colors()) : std::span<const Color>();
}

} // namespace engine
