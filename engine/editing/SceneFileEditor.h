#pragma once
// A scene file opened for an editor operation: its objects are built in the dormant asset scene
// (no callbacks run), the caller changes component fields, and Save() writes only the changed
// fields back into the file's own text, so everything else stays as the designer wrote it.
#include "engine/core/Ref.h"
#include "engine/editing/JsonTextEdit.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetStore;
class Component;
class GameObject;
class Object;

class SceneFileEditor {
public:
    // Reads and builds the file while an engine run exists; the store supplies element templates
    // and assets. A broken file throws the AssetException of its first fault.
    SceneFileEditor(const AssetStore& store, std::filesystem::path file);
    ~SceneFileEditor(); // destroys the objects
    SceneFileEditor(const SceneFileEditor&) = delete;
    SceneFileEditor& operator=(const SceneFileEditor&) = delete;

    // The file's path below the store's folder when it lies there, else as given.
    const std::string& ShownName() const { return _shown; }
    // Every object of the scene, parents before their children, in file order.
    std::vector<GameObject*> Objects() const;
    // The objects with that name, or at that path of names from a root ("Track/Pieces").
    std::vector<GameObject*> FindObjects(std::string_view pathOrName) const;

    // The file's text with the changes made to component fields (and enabled flags) since it was
    // read or last saved. References are written as the loader reads them ("#id", "#id/Child",
    // an asset path); an object referred to that has no usable id gets one. The text is checked
    // by building it again. Throws InvalidOperationException, naming the file and the object, for
    // a change that cannot be written: to a component that comes from an element template, to an
    // object itself (name, activity, layer, pose, components, children), or a reference to
    // something outside the scene.
    std::string EditedText();
    // Writes EditedText() over the file through a temporary file and a rename, so a failure never
    // leaves a half-written scene. Returns the number of components written; with none the file
    // is not touched.
    std::size_t Save();

private:
    struct Edited {
        std::string text;
        std::size_t components = 0;
        std::map<std::string, const GameObject*> newIds;
    };

    Edited Prepare();
    void Map(const nlohmann::json& node, const JsonPath& path, GameObject& object);
    void MarkFromTemplate(GameObject& object, const std::string& templatePath);
    // The states the next Save compares with, and the scene's objects.
    void TakeSnapshot();
    std::vector<GameObject*> RootPointers() const;
    nlohmann::json SceneReference(const Object& target, JsonTextEdit& edit, Edited& edited) const;
    std::string Verify(const std::string& text) const;
    std::string Describe(const GameObject& object) const;

    const AssetStore& _store;
    std::filesystem::path _file;
    std::string _shown;
    std::string _text;
    std::vector<Ref<GameObject>> _roots;
    std::vector<Ref<GameObject>> _objects;
    struct Node {
        JsonPath path;
        std::string idAfter; // the key an added "id" follows
    };
    std::unordered_map<const GameObject*, Node> _nodes; // objects with a node of their own
    std::unordered_map<const GameObject*, std::string>
        _fromTemplate; // template path of copied parts
    struct Entry {
        JsonPath path;
        std::vector<std::string> keys; // the fields the file lists
    };
    std::unordered_map<const Component*, Entry> _entries; // components listed in the file
    std::set<std::string> _ids;                           // every id the file gives
    std::unordered_map<const GameObject*, std::string> _idOf;
    std::unordered_map<const Object*, nlohmann::json> _before;
};

} // namespace engine
