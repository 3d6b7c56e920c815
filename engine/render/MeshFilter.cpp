#include "engine/render/MeshFilter.h"

#include "engine/core/Exception.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/FieldError.h"

ENGINE_REGISTER_TYPE(engine::MeshFilter, engine::Component, "MeshFilter", "engine.MeshFilter",
                     "engine");

namespace engine {

const Mesh* MeshFilter::sharedMesh() const {
    if (_mesh) return _mesh.Get();
    if (_owned) return _owned.get();
    return _primitiveType ? &Primitives::Get(*_primitiveType) : nullptr;
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    _mesh = mesh ? Ref<Mesh>(mesh) : Ref<Mesh>();
    if (mesh != _owned.get()) _owned.reset();
    _primitive.clear();
    _primitiveType.reset();
}

Mesh& MeshFilter::SetMesh(std::unique_ptr<Mesh> mesh) {
    if (!mesh) throw ArgumentNullException("Value cannot be null.", "mesh");
    SetSharedMesh(nullptr);
    _owned = std::move(mesh);
    return *_owned;
}

void MeshFilter::SetPrimitive(PrimitiveType type) {
    SetSharedMesh(nullptr);
    _primitiveType = type;
    _primitive = std::string(Primitives::Name(type));
}

void MeshFilter::Reflect(Reflector& r) {
    r.Field("mesh", _mesh);
    r.Field("primitive", _primitive);
    if (r.Reading()) {
        _primitiveType.reset();
        if (!_primitive.empty()) {
            _primitiveType = Primitives::FromName(_primitive);
            if (!_primitiveType)
                FailField(
                    *this, "primitive",
                    "\"" + _primitive +
                        "\" is no built-in shape (Cube, Sphere, Cylinder, Capsule, Plane or Quad)");
        }
    }
}

} // namespace engine
