// Load-time check of a renderer against its mesh's sub-meshes: a sub-mesh whose material slot the
// renderer does not have would silently not be drawn. Scene objects are checked as their scene
// is, templates once the assets are loaded (a template may only ever be copied at run time).
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentChecks.h"
#include "engine/assets/ContentChecks.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

std::optional<FieldProblem> ProblemOf(const MeshRenderer& renderer) {
    const Mesh* mesh = renderer.DrawnMesh();
    if (!mesh) return std::nullopt;
    int slots = 0; // the slots the mesh draws with, up to its last sub-mesh with triangles
    for (int i = mesh->subMeshCount() - 1; i >= 0 && slots == 0; --i)
        if (mesh->GetSubMesh(i).indexCount > 0) slots = i + 1;
    if (slots <= 1 || renderer.materialCount() >= slots) return std::nullopt;
    return FieldProblem{"materials", "the mesh \"" + mesh->name() +
                                         "\" draws with material slots 0 to " +
                                         std::to_string(slots - 1) + ", and the renderer has " +
                                         std::to_string(renderer.materialCount()) +
                                         " materials: give one per slot"};
}

void CheckTemplates(const AssetStore& store, std::span<const std::string>) {
    for (GameObject* root : store.FindAll<GameObject>()) {
        const std::string* path = store.PathOf(*root);
        for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true))
            if (std::optional<FieldProblem> problem = ProblemOf(*renderer))
                throw AssetException(path ? *path : root->name(),
                                     HierarchyPath(renderer->gameObject()),
                                     "MeshRenderer." + problem->field, problem->message);
    }
}

[[maybe_unused]] const bool registered = [] {
    AddComponentCheck<MeshRenderer>(&ProblemOf);
    ContentChecks::Add(CheckTemplates);
    return true;
}();

} // namespace

} // namespace engine
