/*
 * Picks the mesh to draw from two sources, a referenced mesh first and a built-in shape second,
 * and keeps blend-shape weights in a list that grows on demand. The shape is held twice, as the
 * name that is read and written and as the type looked up from it, which drawing uses, so both
 * have to change together.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Exception.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/FieldError.h"

ENGINE_REGISTER_TYPE(engine::SkinnedMeshRenderer, engine::Renderer, "SkinnedMeshRenderer",
                     "engine.SkinnedMeshRenderer", "engine");

namespace engine {

const Mesh* SkinnedMeshRenderer::sharedMesh() const {
    if (_mesh) return _mesh.Get();
    return _primitiveType ? &Primitives::Get(*_primitiveType) : nullptr;
}

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    // Clearing the shape too means that nullptr leaves no mesh, not an earlier primitive.
    _mesh = mesh ? Ref<Mesh>(mesh) : Ref<Mesh>();
    _primitive.clear();
    _primitiveType.reset();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0)
        throw ArgumentOutOfRangeException("The blend shape index must not be negative.", "index");
    return std::size_t(index) < _weights.size() ? _weights[std::size_t(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0)
        throw ArgumentOutOfRangeException("The blend shape index must not be negative.", "index");
    // Setting index 3 on an empty list makes four entries, the first three 0.
    if (std::size_t(index) >= _weights.size()) _weights.resize(std::size_t(index) + 1, 0.0f);
    _weights[std::size_t(index)] = weight;
}

void SkinnedMeshRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("mesh", _mesh);
    r.Field("primitive", _primitive);
    r.Field("blendShapeWeights", _weights);
    if (r.Reading()) {
        _primitiveType = _primitive.empty() ? std::nullopt : Primitives::FromName(_primitive);
        if (!_primitive.empty() && !_primitiveType)
            FailField(
                *this, "primitive",
                "\"" + _primitive +
                    "\" is no built-in shape (Cube, Sphere, Cylinder, Capsule, Plane or Quad)");
    }
}

} // namespace engine
