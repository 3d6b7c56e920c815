#pragma once
// Which mesh an object's renderer draws: a mesh asset ("mesh": "meshes/Glove.mesh.json"), a
// built-in shape ("primitive": "Cube"), a procedural shape with its parameters, or a mesh the
// filter owns (generated geometry). Content names one of the first three.
//   { "type": "MeshFilter", "primitive": "Cube" }
//   { "type": "MeshFilter", "shape": { "type": "TorusShape", "radius": 0.4, "tube": 0.1 } }
#include "engine/geometry/Mesh.h"
#include "engine/geometry/ProceduralShape.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {

class MeshFilter final : public Component {
public:
    // The mesh asset if set, else the owned mesh, else the shape's, else the primitive; nullptr
    // for none.
    const Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    // Takes ownership; the filter draws it until another mesh is set.
    Mesh& SetMesh(std::unique_ptr<Mesh> mesh);
    void SetPrimitive(PrimitiveType type);
    // Draws the shape's shared mesh; throws ArgumentException (paramName: the parameter) when the
    // shape cannot be built, leaving the filter as it was.
    void SetShape(std::unique_ptr<ProceduralShape> shape);
    const ProceduralShape* shape() const { return _shape.get(); }

    void Reflect(Reflector& r) override;

private:
    Ref<Mesh> _mesh;
    std::unique_ptr<Mesh> _owned;
    std::string _primitive;
    std::optional<PrimitiveType> _primitiveType; // _primitive resolved
    std::unique_ptr<ProceduralShape> _shape;
    const Mesh* _shapeMesh = nullptr; // _shape's shared mesh
};

} // namespace engine
