/*
 * Chooses the mesh to draw from four sources: an asset, an owned mesh, a shape or a primitive. The
 * setters go through SetSharedMesh to drop the earlier source before storing their own, so one set
 * at run time is not hidden by another. The shape's mesh pointer and the primitive's type are
 * derived values, which Reflect works out again after reading.
 */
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
    if (_shapeMesh) return _shapeMesh;
    return _primitiveType ? &Primitives::Get(*_primitiveType) : nullptr;
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    _mesh = mesh ? Ref<Mesh>(mesh) : Ref<Mesh>();
    // Passing the filter's own mesh keeps it alive; resetting then would leave _mesh referring to
    // a destroyed object.
    if (mesh != _owned.get()) _owned.reset();
    _primitive.clear();
    _primitiveType.reset();
    _shape.reset();
    _shapeMesh = nullptr;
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
    // The name is what Reflect writes; sharedMesh draws by the type.
    _primitive = std::string(Primitives::Name(type));
}

void MeshFilter::SetShape(std::unique_ptr<ProceduralShape> shape) {
    if (!shape) throw ArgumentNullException("Value cannot be null.", "shape");
    // Built before anything is cleared, because this may throw. Moving the shape's pointer later
    // leaves the shape, and so this reference, in place.
    const Mesh& mesh = shape->Shared();
    SetSharedMesh(nullptr);
    _shape = std::move(shape);
    _shapeMesh = &mesh;
}

void MeshFilter::Reflect(Reflector& r) {
    r.Field("mesh", _mesh);
    r.Field("primitive", _primitive);
    r.Field("shape", _shape);
    if (r.Reading()) {
        // The old pointer came from the shape before reading, so it is dropped even if no shape
        // was read.
        _shapeMesh = nullptr;
        if (_shape) {
            if (!_primitive.empty())
                FailField(*this, "shape", "a MeshFilter draws a primitive or a shape, not both");
            try {
                _shapeMesh = &_shape->Shared();
            } catch (const ArgumentException& error) {
                // A bad "tube" parameter is reported as the field "shape.tube".
                FailField(*this, "shape." + error.paramName(), error.what());
            }
        }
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
