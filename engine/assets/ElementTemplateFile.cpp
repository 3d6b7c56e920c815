/*
 * Builds one element template from JSON into the asset scene and lets the asset store hand out its
 * root until the store is cleared. Load makes the tree and Commit registers it; a LoadedTemplate
 * dropped before that destroys the tree. A static initialiser adds the file kind to the store,
 * along with two functions that lead from a found object to a child, or to the object or component
 * a field accepts.
 */
#include "engine/assets/ElementTemplateFile.h"

#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/Exception.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

class LoadedTemplate final : public LoadedFile {
public:
    LoadedTemplate(std::string path, GameObject& root) : _path(std::move(path)), _root(&root) {}
    ~LoadedTemplate() override {
        // A load that failed elsewhere leaves no template behind.
        if (!_committed && _root) DestroyImmediate(*_root);
    }
    // The callback keeps its own Ref, since this LoadedTemplate may be gone when the store clears,
    // and tests it in case the tree was destroyed earlier.
    void Commit(AssetStore& store) override {
        store.Register("", _path, *_root);
        store.OnClear([root = _root] {
            if (root) DestroyImmediate(*root);
        });
        // Set last, so a throw above still leaves the tree to the destructor.
        _committed = true;
    }

private:
    std::string _path;
    Ref<GameObject> _root;
    bool _committed = false;
};

// A start that is neither a GameObject nor a Component has no Transform to search from and gives
// null.
Object* FindChild(Object& start, std::string_view childPath) {
    Transform* transform = nullptr;
    if (auto* object = dynamic_cast<GameObject*>(&start)) transform = &object->transform();
    if (auto* component = dynamic_cast<Component*>(&start)) transform = &component->transform();
    if (!transform) return nullptr;
    Transform* child = transform->Find(childPath);
    return child ? &child->gameObject() : nullptr;
}

// A GameObject stands in for its first component that the slot accepts, a component only for the
// object it sits on, not for its siblings. Null means no match.
Object* Adapt(Object& found, const RefSlot& slot) {
    if (auto* object = dynamic_cast<GameObject*>(&found)) {
        for (std::size_t i = 0; i < object->componentCount(); ++i)
            if (slot.Accepts(&object->GetComponentAt(i))) return &object->GetComponentAt(i);
        return nullptr;
    }
    if (auto* component = dynamic_cast<Component*>(&found))
        if (slot.Accepts(&component->gameObject())) return &component->gameObject();
    return nullptr;
}

[[maybe_unused]] const bool registered = [] {
    AssetStore::AddFileKind(std::make_unique<ElementTemplateFile>());
    AssetStore::SetObjectAdapter({FindChild, Adapt});
    return true;
}();

} // namespace

std::unique_ptr<LoadedFile> ElementTemplateFile::Load(const std::string& file,
                                                      const nlohmann::json& content,
                                                      AssetReferences& references) {
    // Content loads before the first scene, so the run's scene system may not exist yet.
    if (!Runtime::CurrentOrNull())
        throw AssetException(file, "", "",
                             "element templates can only be loaded while the engine runs");
    const AssetStore& store = references.store();
    ObjectTreeReader reader(
        references, [&store](std::string_view path) { return store.TemplateContent(path); });
    GameObject& root = reader.Build(file, content, SceneSystem::Current().AssetScene());
    // If Build throws, the reader destroys its own objects; from here on the LoadedTemplate is
    // responsible for the tree.
    auto loaded = std::make_unique<LoadedTemplate>(file, root);
    references.AddAsset("", file, root);
    return loaded;
}

} // namespace engine
