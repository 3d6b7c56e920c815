#pragma once
// Settles the reference fields of one load (the asset files at start-up, or one scene file).
// Fields are read first and their references collected; once every object of the load exists,
// Resolve() sets them all, so files may refer to each other in any order. Reference texts:
//   "#id"             an object or sub-asset with that id in the same file
//   "#id/Child/Path"  a descendant of that object, by child names
//   a GUID            an asset by its GUID
//   "path", "path#id" an asset (or a sub-asset of it) by its path below the assets folder
// A scene object given for a component field supplies its component of that type, and a component
// given for a scene-object field supplies its object.
#include "engine/core/Object.h"
#include "engine/reflect/JsonReader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

class AssetReferences {
public:
    // Finds a descendant of an object by a "Child/Grandchild" path and adapts an object to a
    // reference slot's type; the scene layer supplies both (data assets need neither).
    struct ObjectAdapter {
        std::function<Object*(Object& start, std::string_view childPath)> findChild;
        std::function<Object*(Object& found, const RefSlot& slot)> adapt;
    };

    AssetReferences(const AssetStore& store, ObjectAdapter adapter);

    const AssetStore& store() const { return _store; }

    // An object of this load, known by its id ("#id") within a scope: the file for data assets
    // and scenes, one scope per instance for the objects of an element template.
    void AddLocal(const std::string& scope, const std::string& id, Object& object);
    // An asset of this load, known by GUID and path (not yet in the store).
    void AddAsset(const std::string& guid, const std::string& path, Object& object);

    // A context whose resolver collects the references of fields read for that object; "#id"
    // looks in scope (the file unless given).
    JsonReadContext ContextFor(const std::string& file, const std::string& objectName,
                               const std::string& scope = {});

    // Sets every collected reference; throws AssetException naming the first broken one.
    void ResolveAll();

private:
    struct Pending {
        std::string text;
        std::string file;
        std::string scope;
        std::string objectName;
        std::string fieldPath;
        std::unique_ptr<RefSlot> slot;
    };

    Object* Find(const Pending& reference) const;
    Object* FindAsset(std::string_view guidOrPath) const;

    const AssetStore& _store;
    ObjectAdapter _adapter;
    std::map<std::string, std::map<std::string, Object*, std::less<>>, std::less<>> _locals;
    std::map<std::string, Object*, std::less<>> _assetsByGuid;
    std::map<std::string, Object*, std::less<>> _assetsByPath;
    std::vector<Pending> _pending;
};

} // namespace engine
