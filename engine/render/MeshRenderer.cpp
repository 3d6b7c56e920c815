#include "engine/render/MeshRenderer.h"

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

} // namespace engine
