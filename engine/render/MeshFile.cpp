/*
 * Turns the parsed JSON of a mesh file into a Mesh. Load settles the name and GUID, reads the rest
 * into a MeshContent, and has TrianglesBySlot check it and sort the triangles by material slot
 * before a Mesh is built. The finished mesh is announced to the references and handed back inside
 * a LoadedMesh, which owns it until Commit registers it with the store and passes the ownership
 * on.
 */
#include "engine/render/MeshFile.h"

#include "engine/core/Exception.h"
#include "engine/core/Guid.h"
#include "engine/geometry/Mesh.h"
#include "engine/reflect/JsonReader.h"

#include <algorithm>

namespace engine {

namespace {

using nlohmann::json;

// Renderers have few material slots; a larger number is a typo.
constexpr int kMaxMaterialSlot = 31;

struct SubMeshContent {
    // -1 marks a slot that the file did not give, so that TrianglesBySlot can report it instead of
    // quietly drawing with slot 0.
    int material = -1;
    std::vector<int> triangles;
    void Reflect(Reflector& r) {
        r.Field("material", material);
        r.Field("triangles", triangles);
    }
};

struct MeshContent final : Reflectable {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<SubMeshContent> subMeshes;
    void Reflect(Reflector& r) override {
        r.Field("vertices", vertices);
        r.Field("normals", normals);
        r.Field("uvs", uvs);
        r.Field("colors", colors);
        r.Field("subMeshes", subMeshes);
    }
};

class LoadedMesh final : public LoadedFile {
public:
    LoadedMesh(std::string guid, std::string path, std::unique_ptr<Mesh> mesh)
        : _guid(std::move(guid)), _path(std::move(path)), _mesh(std::move(mesh)) {}
    void Commit(AssetStore& store) override {
        // Must precede the move below, which empties _mesh; for the same reason Commit can run
        // once only. The Mesh itself stays at its address when the shared pointer takes over, so
        // the reference registered here keeps pointing at it.
        store.Register(_guid, _path, *_mesh);
        // The store's unloaders are copyable functions: shared ownership until the store clears.
        store.OnClear([mesh = std::shared_ptr<Mesh>(std::move(_mesh))]() mutable { mesh.reset(); });
    }

private:
    std::string _guid, _path;
    std::unique_ptr<Mesh> _mesh;
};

template <class T> void CheckPerVertex(const std::string& file, const std::string& name,
                                       const char* field, const std::vector<T>& values,
                                       std::size_t vertices) {
    // An empty list means the attribute was left out and passes. Three normals for four vertices
    // throw.
    if (!values.empty() && values.size() != vertices)
        throw AssetException(file, name, field,
                             std::to_string(values.size()) + " " + field + " for " +
                                 std::to_string(vertices) +
                                 " vertices: give one per vertex, or leave it out");
}

// One triangle list per material slot, the file's sub-meshes of a slot joined in file order.
std::vector<std::vector<int>> TrianglesBySlot(const std::string& file, const std::string& name,
                                              const MeshContent& content) {
    if (content.vertices.empty())
        throw AssetException(file, name, "vertices", "a mesh needs vertices");
    if (content.subMeshes.empty())
        throw AssetException(file, name, "subMeshes", "a mesh needs at least one sub-mesh");
    const std::size_t vertices = content.vertices.size();
    CheckPerVertex(file, name, "normals", content.normals, vertices);
    CheckPerVertex(file, name, "uvs", content.uvs, vertices);
    CheckPerVertex(file, name, "colors", content.colors, vertices);
    std::vector<std::vector<int>> slots;
    for (std::size_t i = 0; i < content.subMeshes.size(); ++i) {
        const SubMeshContent& sub = content.subMeshes[i];
        const std::string where = "subMeshes[" + std::to_string(i) + "]";
        // The upper limit also bounds the resize below to 32 lists.
        if (sub.material < 0 || sub.material > kMaxMaterialSlot)
            throw AssetException(file, name, where + ".material",
                                 sub.material < 0
                                     ? "missing: name the renderer's material slot the "
                                       "sub-mesh draws with (0 for its first material)"
                                     : std::to_string(sub.material) + " is not a slot from 0 to " +
                                           std::to_string(kMaxMaterialSlot));
        if (sub.triangles.empty() || sub.triangles.size() % 3 != 0)
            throw AssetException(file, name, where + ".triangles",
                                 std::to_string(sub.triangles.size()) +
                                     " indices: a sub-mesh needs three per triangle");
        // With 3 vertices the valid indices are 0 to 2. The sign is tested before the conversion
        // to the unsigned size type, where a negative index would turn into a huge one.
        for (std::size_t k = 0; k < sub.triangles.size(); ++k) {
            const int index = sub.triangles[k];
            if (index < 0 || std::size_t(index) >= vertices)
                throw AssetException(file, name, where + ".triangles[" + std::to_string(k) + "]",
                                     "index " + std::to_string(index) +
                                         " refers to no vertex (the mesh has " +
                                         std::to_string(vertices) + ", numbered from 0)");
        }
        // A list's position is its slot number, so skipped slots stay as empty lists. Sub-meshes
        // with materials 0, 2 and 0 give three lists: the first and third sub-mesh joined, an
        // empty one, and the second sub-mesh. The resize comes before the reference is taken,
        // since growing may move the lists.
        if (slots.size() <= std::size_t(sub.material)) slots.resize(std::size_t(sub.material) + 1);
        auto& list = slots[std::size_t(sub.material)];
        list.insert(list.end(), sub.triangles.begin(), sub.triangles.end());
    }
    return slots;
}

// The constant exists for its initializer, which adds the file kind during static initialization,
// before any mesh file can be loaded through it.
[[maybe_unused]] const bool registered = [] {
    AssetStore::AddFileKind(std::make_unique<MeshFile>());
    return true;
}();

} // namespace

std::unique_ptr<LoadedFile> MeshFile::Load(const std::string& file, const json& content,
                                           AssetReferences& references) {
    // Without a slash, npos + 1 wraps to 0 and the whole string is kept. "meshes/Glove.mesh.json"
    // becomes "Glove", which names the mesh in errors and is the fallback for the "name" key. The
    // path is expected to end in the suffix.
    std::string name = file.substr(file.find_last_of('/') + 1);
    name = name.substr(0, name.size() - Suffix().size());
    if (!content.is_object())
        throw AssetException(file, name, "", "expected an object, found " + DescribeJson(content));
    name = StringKey(file, name, content, "name", name);
    const std::string guid = StringKey(file, name, content, "guid", "");
    if (!guid.empty() && !IsGuidString(guid))
        throw AssetException(file, name, "guid", "\"" + guid + "\" is not a GUID");

    MeshContent read;
    JsonReadContext context = references.ContextFor(file, name);
    // "guid" and "name" were read above and are no fields of MeshContent, so the reader is told of
    // them separately.
    JsonReader(content, context).Read(read, {"guid", "name"});
    const std::vector<std::vector<int>> slots = TrianglesBySlot(file, name, read);

    auto mesh = std::make_unique<Mesh>();
    mesh->SetName(name);
    mesh->SetVertices(read.vertices);
    mesh->SetSubMeshes(slots);
    // Computing normals needs the vertices and triangles, so this comes after both are set.
    if (read.normals.empty())
        mesh->RecalculateNormals();
    else
        mesh->SetNormals(read.normals);
    mesh->SetUV(read.uvs);
    mesh->SetColors(read.colors);
    // Done while this function still holds the mesh; moving the pointer afterwards does not move
    // the Mesh.
    references.AddAsset(guid, file, *mesh);
    return std::make_unique<LoadedMesh>(guid, file, std::move(mesh));
}

} // namespace engine
