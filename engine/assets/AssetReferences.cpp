/*
 * Collects reference texts while the objects of a load are being read, then turns them into
 * pointers in one pass. AddLocal and AddAsset record the objects that references can name, and the
 * resolver made by ContextFor queues each reference with a clone of its slot. ResolveAll must come
 * after every object has been added and read: it looks up each queued text through Find, adapts
 * the object if the slot does not accept it, and sets the slot.
 */
#include "engine/assets/AssetReferences.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/Guid.h"
#include "engine/core/TypeName.h"

namespace engine {

AssetReferences::AssetReferences(const AssetStore& store, ObjectAdapter adapter)
    : _store(store), _adapter(std::move(adapter)) {}

void AssetReferences::AddLocal(const std::string& scope, const std::string& id, Object& object) {
    auto& ids = _locals[scope];
    // emplace leaves the first object in place when the id is taken. The message cuts the scope at
    // '@', so it names the file and not the instance.
    if (!ids.emplace(id, &object).second)
        throw AssetException(scope.substr(0, scope.find('@')), id, "id",
                             "two objects of the file have the id \"" + id + "\"");
}

void AssetReferences::AddAsset(const std::string& guid, const std::string& path, Object& object) {
    if (!guid.empty()) {
        auto earlier = _assetsByGuid.find(guid);
        // A GUID must be unique within this load and against the assets already in the store. An
        // asset without one is known by its path alone.
        Object* other = earlier != _assetsByGuid.end() ? earlier->second : _store.FindByGuid(guid);
        if (other)
            throw AssetException(path, object.name(), "guid",
                                 "the GUID " + guid + " is already used by " + other->ToString());
        _assetsByGuid[guid] = &object;
    }
    _assetsByPath[path] = &object;
}

JsonReadContext AssetReferences::ContextFor(const std::string& file, const std::string& objectName,
                                            const std::string& scope) {
    JsonReadContext context;
    context.file = file;
    context.objectName = objectName;
    // The resolver holds this object by pointer, so the context must not be used after it is gone.
    // The slot is cloned because the queue keeps it after the call has returned.
    context.resolveReference = [this, file, objectName, scope = scope.empty() ? file : scope](
                                   const nlohmann::json& value, RefSlot& slot,
                                   const std::string& fieldPath) {
        _pending.push_back(
            {value.get<std::string>(), file, scope, objectName, fieldPath, slot.Clone()});
    };
    return context;
}

Object* AssetReferences::FindAsset(std::string_view guidOrPath) const {
    // Objects of this load come first, as the store does not hold them until the load is
    // committed.
    if (auto found = _assetsByGuid.find(guidOrPath); found != _assetsByGuid.end())
        return found->second;
    if (auto found = _assetsByPath.find(guidOrPath); found != _assetsByPath.end())
        return found->second;
    return IsGuidString(guidOrPath) ? _store.FindByGuid(guidOrPath) : _store.FindByPath(guidOrPath);
}

Object* AssetReferences::Find(const Pending& reference) const {
    std::string_view text = reference.text;
    // Declared to return a pointer but always throws, so the code after a call can use its result
    // without another null check.
    auto fail = [&](const std::string& problem) -> Object* {
        throw AssetException(reference.file, reference.objectName, reference.fieldPath, problem);
    };
    std::string_view file = reference.scope;
    std::string_view local;
    if (text.starts_with('#')) {
        local = text.substr(1);
    } else {
        auto hash = text.find('#');
        std::string_view asset = text.substr(0, hash);
        if (hash == std::string_view::npos) {
            Object* found = FindAsset(asset);
            if (!found)
                fail("no asset has the " + std::string(IsGuidString(asset) ? "GUID" : "path") +
                     " \"" + std::string(asset) + "\"");
            return found;
        }
        file = asset;
        local = text.substr(hash + 1);
    }
    // For "#door/Frame/Handle" the id is "door" and the child path "Frame/Handle". With no slash,
    // or nothing after it, the child path is empty and the object itself is the result.
    std::string_view id = local.substr(0, local.find('/'));
    std::string_view childPath =
        id.size() < local.size() ? local.substr(id.size() + 1) : std::string_view{};
    Object* found = nullptr;
    if (auto ids = _locals.find(file); ids != _locals.end()) {
        if (auto object = ids->second.find(id); object != ids->second.end()) found = object->second;
    }
    // Another file's id may belong to a sub-asset, which is registered under its whole "path#id"
    // text.
    if (!found && file != reference.scope)
        found = FindAsset(std::string(file) + "#" + std::string(id));
    if (!found)
        fail("nothing has the id \"" + std::string(id) + "\" in " +
             std::string(file.substr(0, file.find('@'))));
    if (!childPath.empty()) {
        Object* child = _adapter.findChild ? _adapter.findChild(*found, childPath) : nullptr;
        if (!child)
            fail("\"" + std::string(id) + "\" has no descendant \"" + std::string(childPath) +
                 "\"");
        found = child;
    }
    return found;
}

void AssetReferences::ResolveAll() {
    for (auto& reference : _pending) {
        Object* found = Find(reference);
        Object* adapted = found;
        // Find never returns null, so found can be dereferenced here and in the message below.
        // Without an adapter, an object the slot does not accept is left for Set to refuse.
        if (!reference.slot->Accepts(adapted) && _adapter.adapt)
            adapted = _adapter.adapt(*found, *reference.slot);
        if (!adapted || !reference.slot->Set(adapted))
            throw AssetException(reference.file, reference.objectName, reference.fieldPath,
                                 "\"" + reference.text + "\" is " + found->ToString() + ", not a " +
                                     ShortTypeName(reference.slot->TargetType()));
    }
    _pending.clear();
}

} // namespace engine
