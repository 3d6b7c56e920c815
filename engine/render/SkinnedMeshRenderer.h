#pragma once
// A renderer with its own mesh and blend-shape weights (0..100 each, by index). The weights are
// kept and reported; the back ends draw the base mesh.
//   { "type": "SkinnedMeshRenderer", "primitive": "Sphere", "blendShapeWeights": [0, 25] }
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    const Mesh* sharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    const Mesh* DrawnMesh() const override { return sharedMesh(); }

    // Index 0 or more; a weight past the known ones is 0, and setting one grows the list.
    // Throws ArgumentOutOfRangeException for a negative index.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    int blendShapeCount() const { return int(_weights.size()); }

    void Reflect(Reflector& r) override;

private:
    Ref<Mesh> _mesh;
    std::string _primitive;
    std::optional<PrimitiveType> _primitiveType;
    std::vector<float> _weights;
};

} // namespace engine
