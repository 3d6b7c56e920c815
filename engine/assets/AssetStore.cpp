/*
 * Loads the asset files below one folder and keeps the resulting objects findable by GUID, path
 * and type. LoadAll reads all the JSON, lets the file kind matching each suffix build its objects,
 * resolves the references between them, and only then commits the files to the store and enables
 * the new data assets. Commit reaches the store through Adopt for data assets it is to own and
 * Register for objects owned elsewhere. File kinds and the object adapter are shared by all stores
 * and must be set before LoadAll. Clear undoes everything in stages.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/DataAssetFile.h"
#include "engine/core/Exception.h"
#include "engine/reflect/JsonText.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::vector<std::unique_ptr<AssetFileKind>>& FileKinds() {
    // Built on first use, so a kind can be added from another file's static initialiser. The
    // lambda is needed because an initialiser list cannot hold move-only pointers.
    static std::vector<std::unique_ptr<AssetFileKind>> kinds = [] {
        std::vector<std::unique_ptr<AssetFileKind>> initial;
        initial.push_back(std::make_unique<DataAssetFile>());
        return initial;
    }();
    return kinds;
}

AssetReferences::ObjectAdapter& TheObjectAdapter() {
    static AssetReferences::ObjectAdapter adapter;
    return adapter;
}

AssetFileKind* KindOf(const std::string& file) {
    // The first kind added wins when several suffixes match.
    for (auto& kind : FileKinds())
        if (file.ends_with(kind->Suffix())) return kind.get();
    return nullptr;
}

} // namespace

std::string AssetRelativePath(const std::filesystem::path& root,
                              const std::filesystem::path& file) {
    // Works on the text of the paths alone, without asking the file system: /game/assets and
    // /game/assets/ui/a.json give ui/a.json.
    return file.lexically_relative(root).generic_string();
}

std::string ReadTextFile(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw AssetException(shownName, "", "", "the file cannot be opened");
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

nlohmann::json ParseJsonText(std::string_view text, const std::string& shownName) {
    auto parsed = ParseJson(text);
    if (auto* fault = std::get_if<JsonTextFault>(&parsed))
        throw AssetException(shownName, "", fault->field, fault->problem);
    // Moves the document out of the variant, which would otherwise be copied whole.
    return std::move(std::get<nlohmann::json>(parsed));
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& shownName) {
    return ParseJsonText(ReadTextFile(file, shownName), shownName);
}

AssetStore::AssetStore() = default;
AssetStore::~AssetStore() { Clear(); }

AssetStore& AssetStore::Main() {
    static AssetStore store;
    return store;
}

void AssetStore::AddFileKind(std::unique_ptr<AssetFileKind> kind) {
    FileKinds().push_back(std::move(kind));
}

void AssetStore::SetObjectAdapter(AssetReferences::ObjectAdapter adapter) {
    TheObjectAdapter() = std::move(adapter);
}

const AssetReferences::ObjectAdapter& AssetStore::ObjectAdapter() { return TheObjectAdapter(); }

void AssetStore::LoadAll(const std::filesystem::path& root) {
    if (!std::filesystem::is_directory(root))
        throw AssetException(root.string(), "", "", "the assets folder does not exist");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && KindOf(entry.path().filename().string()))
            files.push_back(entry.path());
    // Directory iteration has no fixed order.
    std::sort(files.begin(), files.end());

    // Everything is built aside and handed over only when every file loaded and every reference
    // resolved, so a broken file leaves the store as it was.
    std::vector<std::pair<std::string, nlohmann::json>> contents;
    for (const auto& path : files) {
        std::string file = AssetRelativePath(root, path);
        contents.emplace_back(file, ReadJsonFile(path, file));
    }
    // Templates may contain each other in any order, so all their contents are known first.
    _loadingTemplates.clear();
    for (const auto& [file, content] : contents)
        if (file.ends_with(".template.json")) _loadingTemplates.emplace(file, content);
    // Empties the templates in progress on every way out, including an exception from a Load or
    // from ResolveAll.
    struct ClearLoading {
        std::map<std::string, nlohmann::json, std::less<>>& loading;
        ~ClearLoading() { loading.clear(); }
    } clearLoading{_loadingTemplates};

    AssetReferences references(*this, TheObjectAdapter());
    std::vector<std::unique_ptr<LoadedFile>> loaded;
    // The suffix is matched against the file name alone, as in the search above, so a kind is
    // found for every file here. Without a slash, npos + 1 wraps to 0 and the whole text is used.
    for (const auto& [file, content] : contents)
        loaded.push_back(
            KindOf(file.substr(file.find_last_of('/') + 1))->Load(file, content, references));
    references.ResolveAll();
    // Has to follow ResolveAll, the last step that can report a broken reference.
    _templates.merge(_loadingTemplates);

    _root = root;
    // With 5 objects from an earlier load the loop starts at index 5, so those are not enabled
    // twice. All files are committed first, so an OnEnable can look up any asset of the load.
    std::size_t firstNew = _loadOrder.size();
    for (auto& file : loaded) file->Commit(*this);
    for (std::size_t i = firstNew; i < _loadOrder.size(); ++i)
        if (auto* asset = dynamic_cast<DataAsset*>(_loadOrder[i])) asset->OnEnable();
}

void AssetStore::Adopt(std::unique_ptr<DataAsset> asset) {
    // Registered before the move, which leaves the pointer null; the object itself stays at the
    // same address.
    Register(asset->assetGuid(), asset->assetPath(), *asset);
    _owned.push_back(std::move(asset));
}

void AssetStore::Register(const std::string& guid, const std::string& path, Object& object) {
    if (!guid.empty()) _byGuid[guid] = &object;
    _byPath[path] = &object;
    _loadOrder.push_back(&object);
}

void AssetStore::Clear() {
    // Every asset is disabled while all of them still exist and can still be looked up. The
    // unloaders run next, and the lookup maps are emptied before any owned asset is destroyed. A
    // second call finds nothing left to do.
    for (auto& asset : _owned) asset->OnDisable();
    for (auto& unload : _unloaders) unload();
    _unloaders.clear();
    _byGuid.clear();
    _byPath.clear();
    _templates.clear();
    _loadOrder.clear();
    // Destroyed in reverse load order, so an asset outlives the ones loaded after it.
    while (!_owned.empty()) _owned.pop_back();
}

const nlohmann::json* AssetStore::TemplateContent(std::string_view path) const {
    // The load in progress hides an earlier template of the same path. The result points into the
    // store's own map, so it must not be kept past Clear().
    if (auto found = _loadingTemplates.find(path); found != _loadingTemplates.end())
        return &found->second;
    if (auto found = _templates.find(path); found != _templates.end()) return &found->second;
    return nullptr;
}

Object* AssetStore::FindByGuid(std::string_view guid) const {
    auto found = _byGuid.find(guid);
    return found == _byGuid.end() ? nullptr : found->second;
}

Object* AssetStore::FindByPath(std::string_view path) const {
    auto found = _byPath.find(path);
    return found == _byPath.end() ? nullptr : found->second;
}

const std::string* AssetStore::PathOf(const Object& object) const {
    // An object registered under several paths gives the first in alphabetical order.
    for (const auto& [path, registered] : _byPath)
        if (registered == &object) return &path;
    return nullptr;
}

} // namespace engine
