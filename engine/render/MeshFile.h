#pragma once
// The ".mesh.json" file kind: a hand-made mesh that MeshFilters name by path
// ("mesh": "meshes/Glove.mesh.json"). Sub-meshes are triangle lists, each drawn with one material
// slot of the renderer; vertex colours multiply the material's colour.
//   { "guid": "…", "vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]],
//     "normals": [...], "uvs": [[0, 0], ...], "colors": ["#FFFFFF", ...],
//     "subMeshes": [ { "material": 0, "triangles": [0, 1, 2] } ] }
// "guid", "normals" (computed from the triangles when left out), "uvs" and "colors" are optional;
// each attribute given has one entry per vertex. Every fault (an index out of range, a count that
// does not match the vertices) is an AssetException naming the file and the field.
#include "engine/assets/AssetStore.h"

namespace engine {

class MeshFile final : public AssetFileKind {
public:
    std::string_view Suffix() const override { return ".mesh.json"; }
    std::unique_ptr<LoadedFile> Load(const std::string& file, const nlohmann::json& content,
                                     AssetReferences& references) override;
};

} // namespace engine
