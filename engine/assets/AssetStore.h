#pragma once
// Owns every asset of the run: the data assets and element templates loaded from the assets
// folder. Loading is all or nothing: a broken file throws an AssetException naming the file, the
// object and the field, and the store keeps exactly what it held before.
#include "engine/assets/AssetReferences.h"
#include "engine/assets/DataAsset.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;

// The objects one file produced, until the whole load succeeded.
class LoadedFile {
public:
    virtual ~LoadedFile() = default;
    // Hands the objects to the store; called only when every file of the load succeeded.
    virtual void Commit(AssetStore& store) = 0;
};

// A kind of asset file, chosen by the file name's suffix (".asset.json", ".template.json").
class AssetFileKind {
public:
    virtual ~AssetFileKind() = default;
    virtual std::string_view Suffix() const = 0;
    // Creates the file's objects, registers them with the references and reads their fields.
    virtual std::unique_ptr<LoadedFile> Load(const std::string& file, const nlohmann::json& content,
                                             AssetReferences& references) = 0;
};

class AssetStore {
public:
    AssetStore();
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // The store of the running game.
    static AssetStore& Main();

    // Another kind of file to load (the scene layer adds element templates).
    static void AddFileKind(std::unique_ptr<AssetFileKind> kind);
    // Supplies child lookup and component adaptation for references to scene objects.
    static void SetObjectAdapter(AssetReferences::ObjectAdapter adapter);
    static const AssetReferences::ObjectAdapter& ObjectAdapter();

    // Loads every asset file below root (paths sorted, so the load order is stable). Data assets
    // get OnEnable() in that order once everything is loaded.
    void LoadAll(const std::filesystem::path& root);
    // Unloads everything: OnDisable() on the data assets, then destroys them.
    void Clear();

    const std::filesystem::path& root() const { return _root; }

    Object* FindByGuid(std::string_view guid) const;
    // By path below the assets folder, with "#id" for a sub-asset.
    Object* FindByPath(std::string_view path) const;
    // The path an object was registered under (an element template's root, a data asset), or
    // nullptr. Walks every path: for tools, not for per-frame code.
    const std::string* PathOf(const Object& object) const;
    template <class T> T* Find(std::string_view guidOrPath) const {
        Object* found = FindByGuid(guidOrPath);
        if (!found) found = FindByPath(guidOrPath);
        return dynamic_cast<T*>(found);
    }
    template <class T> std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (Object* object : _loadOrder)
            if (auto* typed = dynamic_cast<T*>(object)) found.push_back(typed);
        return found;
    }

    // The parsed content of an element template file, by path: of the load in progress, else of
    // an earlier one. nullptr when there is none.
    const nlohmann::json* TemplateContent(std::string_view path) const;

    // For LoadedFile::Commit: takes a data asset, or registers an object owned elsewhere.
    void Adopt(std::unique_ptr<DataAsset> asset);
    void Register(const std::string& guid, const std::string& path, Object& object);
    // Something to do when the store is cleared (templates destroy their object trees).
    void OnClear(std::function<void()> unload) { _unloaders.push_back(std::move(unload)); }

private:
    std::filesystem::path _root;
    std::vector<std::unique_ptr<DataAsset>> _owned;
    std::vector<Object*> _loadOrder;
    std::map<std::string, Object*, std::less<>> _byGuid;
    std::map<std::string, Object*, std::less<>> _byPath;
    std::vector<std::function<void()>> _unloaders;
    std::map<std::string, nlohmann::json, std::less<>> _templates;
    std::map<std::string, nlohmann::json, std::less<>> _loadingTemplates;
};

// The path of a file below the assets folder, with forward slashes.
std::string AssetRelativePath(const std::filesystem::path& root, const std::filesystem::path& file);
// Parses a JSON file; a fault in the text (bad syntax, a number beyond a double, nesting deeper
// than kMaxContentDepth) is an AssetException naming the field being read, the line and the column.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& shownName);
// The two halves of ReadJsonFile, for callers that keep the text too.
std::string ReadTextFile(const std::filesystem::path& file, const std::string& shownName);
nlohmann::json ParseJsonText(std::string_view text, const std::string& shownName);

} // namespace engine
