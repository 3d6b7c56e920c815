#pragma once
// Which mesh an object's renderer draws: a mesh asset, a built-in shape ("primitive": "Cube"), or
// a mesh the filter owns (generated geometry).
//   { "type": "MeshFilter", "primitive": "Cube" }
#include "engine/geometry/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {

class MeshFilter final : public Component {
public:
    // The mesh asset if set, else the owned mesh, else the primitive; nullptr for none.
    const Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    // Takes ownership; the filter draws it until another mesh is set.
    Mesh& SetMesh(std::unique_ptr<Mesh> mesh);
    void SetPrimitive(PrimitiveType type);

    void Reflect(Reflector& r) override;

private:
    Ref<Mesh> _mesh;
    std::unique_ptr<Mesh> _owned;
    std::string _primitive;
    std::optional<PrimitiveType> _primitiveType; // _primitive resolved
};

} // namespace engine
