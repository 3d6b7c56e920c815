/*
 * Keeps a save's entries in insertion order, with an index from each key to its position in the
 * list. Every change must update both together, because lookups trust the stored position without
 * checking the key again.
 */
#include "korvane/Saving/AdaptableSave.h"

#include "engine/core/Exception.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Saving/SaveableImpl.h"

namespace korvane::Saving {

// The header declares this instantiation extern, so the other sources that include it rely on the
// copy made here.
template class Saveable<engine::nrbf::EntryArray>;

void AdaptableSave::RuntimeData::FromSave(const engine::nrbf::EntryArray& entries) {
    // Built aside and swapped in, so a refused list leaves the content as it was.
    RuntimeData read;
    read._entries.reserve(entries.size());
    for (const Entry& entry : entries) read.Add(entry.key, entry.value);
    *this = std::move(read);
}

const engine::nrbf::Value* AdaptableSave::RuntimeData::Find(const std::string& key) const {
    auto found = _index.find(key);
    return found == _index.end() ? nullptr : &_entries[found->second].value;
}

void AdaptableSave::RuntimeData::Set(const std::string& key, engine::nrbf::Value value) {
    if (auto found = _index.find(key); found != _index.end())
        _entries[found->second].value = std::move(value);
    else
        Add(key, std::move(value));
}

void AdaptableSave::RuntimeData::Add(const std::string& key, engine::nrbf::Value value) {
    if (_index.contains(key))
        throw engine::ArgumentException(
            "An item with the same key has already been added. Key: " + key, "key");
    // Must run before push_back: the current size is the position the new entry will take, so with
    // two entries stored the key maps to 2.
    _index.emplace(key, _entries.size());
    _entries.push_back({key, std::move(value)});
}

bool AdaptableSave::RuntimeData::Remove(const std::string& key) {
    auto found = _index.find(key);
    if (found == _index.end()) return false;
    _entries.erase(_entries.begin() + std::ptrdiff_t(found->second));
    // Erasing shifts every later entry down by one, so the positions are rebuilt: removing entry 1
    // of three moves entry 2 to 1.
    _index.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].key, i);
    return true;
}

void AdaptableSave::RuntimeData::Clear() {
    _entries.clear();
    _index.clear();
}

} // namespace korvane::Saving

KORVANE_REGISTER_TYPE(korvane::Saving::SaveableBase, engine::DataAsset, Saving);
KORVANE_REGISTER_TYPE(korvane::Saving::AdaptableSave, korvane::Saving::SaveableBase, Saving);
