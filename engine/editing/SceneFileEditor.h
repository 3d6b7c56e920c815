#pragma once
// A scene file opened for an editor operation: its objects are built in the dormant asset scene
// (no callbacks run), the caller changes component fields, moves objects, destroys objects or
// adds copies (AddCopy), and Save() writes only what changed back into the file's own text, so
// everything else stays as the designer wrote it.
#include "engine/core/Ref.h"
#include "engine/editing/JsonTextEdit.h"
#include "engine/math/Types.h"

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
class Transform;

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

    // Copies original under parent as a new object of the scene, the way editor operations add
    // objects: the root of an element template is written as an instance of the template, an
    // object written in this file as a copy of its node (which must hold no "id"). Save writes
    // the copy at the end of its parent's children, with its position and rotation. Throws
    // InvalidOperationException naming the file and the object for any other original, or a
    // parent that the file does not write itself (one inside an element template).
    GameObject& AddCopy(const GameObject& original, Transform& parent);

    // The file's text with the changes made since it was read or last saved: component fields
    // (and enabled flags), the position and rotation of objects the file writes, objects of the
    // file that were destroyed (their nodes are removed) and copies made by AddCopy. References
    // are written as the loader reads them ("#id", "#id/Child", an asset path); an object
    // referred to that has no usable id gets one. The text is checked by building it again.
    // Throws InvalidOperationException, naming the file and the object, for a change that cannot
    // be written: to a component or the pose of an object that comes from an element template,
    // the destruction of such an object, any other change to an object (name, activity, layer,
    // scale, components, children not made by AddCopy), both removed and added children under
    // one object, or a reference to something outside the scene.
    std::string EditedText();
    // Writes EditedText() over the file through a temporary file and a rename, so a failure never
    // leaves a half-written scene. Returns the number of components and objects written; with
    // none the file is not touched.
    std::size_t Save();

private:
    struct Edited {
        std::string text;
        std::size_t components = 0;
        std::size_t objects = 0; // moved, removed or added
        std::map<std::string, const GameObject*> newIds;
    };

    // An object of the last snapshot, with what is needed to write its removal once it is gone.
    struct Tracked {
        Ref<GameObject> object;
        const GameObject* key = nullptr;    // never dereferenced: the address may be reused
        const Object* objectKey = nullptr;  // the same, as the states know it
        const GameObject* parent = nullptr; // the same
        // Each component as the entries and the states know it, taken while it was alive.
        std::vector<std::pair<const Component*, const Object*>> components;
        bool hasOwnNode = false; // false for the parts an element template adds
        JsonPath nodePath;
        std::string described;
    };
    struct Copy {
        Ref<GameObject> object;
        nlohmann::json node; // what the copy is written as, before its pose
        std::string baseName;
        Vector3 baseScale;
    };

    Edited Prepare();
    // Maps the parsed text onto the built objects (ids, nodes, component entries).
    void Remap();
    void Map(const nlohmann::json& node, const JsonPath& path, GameObject& object);
    // Drops what the maps hold for objects that were destroyed, whose addresses new objects may
    // take.
    void ForgetDestroyed();
    nlohmann::json NodeOfCopy(const Copy& copy) const;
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
    nlohmann::json _content; // the parsed text
    std::vector<Ref<GameObject>> _roots;
    std::vector<Tracked> _tracked;
    std::vector<Copy> _copies;
    struct Node {
        JsonPath path;
        std::string idAfter;   // the key an added "id" follows
        std::string poseAfter; // the key an added "position" follows
        bool hasPosition = false;
        bool hasChildren = false;
        std::size_t ownChildren = 0;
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
