/*
 * Hands out process-wide ids for property names and stores the values set under them. The name
 * table is shared and guarded by its own mutex, while a set has no lock of its own. Writes go
 * through Slot, which reuses or appends an entry; reads go through Find and then compare the kind,
 * so a value comes back only as the kind it was last set as.
 */
#include "engine/render/PropertySet.h"

#include "engine/render/Texture2D.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace {
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names; // stable addresses for PropertyName
};
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}
} // namespace

// Ids count up from 1 in the order names are first seen: the first name gets 1, the next 2. Lookup
// and insertion share one lock, so two threads asking for the same new name get the same id.
int PropertyToID(std::string_view name) {
    PropertyNames& table = Names();
    std::lock_guard lock(table.mutex);
    auto found = table.ids.find(std::string(name));
    if (found != table.ids.end()) return found->second;
    const int id = int(table.names.size()) + 1;
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

std::string_view PropertyName(int id) {
    PropertyNames& table = Names();
    std::lock_guard lock(table.mutex);
    if (id < 1 || std::size_t(id) > table.names.size()) return {};
    // The view outlives the lock: names are never removed, and a deque growing at its end leaves
    // its elements in place.
    return table.names[std::size_t(id - 1)];
}

const PropertySet::Entry* PropertySet::Find(int id) const {
    for (const Entry& entry : _entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

// Keeps one entry per id: after SetFloat and then SetVector on the same id, TryGetFloat returns
// false. The reference holds only until another entry is appended.
PropertySet::Entry& PropertySet::Slot(int id, Kind kind) {
    for (Entry& entry : _entries)
        if (entry.id == id) {
            entry.kind = kind;
            return entry;
        }
    Entry& entry = _entries.emplace_back();
    entry.id = id;
    entry.kind = kind;
    return entry;
}

void PropertySet::SetFloat(int id, float value) { Slot(id, Kind::Float).value = {value, 0, 0, 0}; }
void PropertySet::SetVector(int id, Vector4 value) { Slot(id, Kind::Vector).value = value; }

void PropertySet::SetTexture(int id, Texture2D* texture) {
    Entry& entry = Slot(id, Kind::Texture);
    entry.texture = texture ? Ref<Texture2D>(texture) : Ref<Texture2D>();
}

bool PropertySet::TryGetFloat(int id, float& out) const {
    const Entry* entry = Find(id);
    if (!entry || entry->kind != Kind::Float) return false;
    out = entry->value.x;
    return true;
}

bool PropertySet::TryGetVector(int id, Vector4& out) const {
    const Entry* entry = Find(id);
    if (!entry || entry->kind != Kind::Vector) return false;
    out = entry->value;
    return true;
}

bool PropertySet::TryGetColor(int id, Color& out) const {
    Vector4 value;
    if (!TryGetVector(id, value)) return false;
    out = {value.x, value.y, value.z, value.w};
    return true;
}

bool PropertySet::TryGetTexture(int id, Texture2D*& out) const {
    const Entry* entry = Find(id);
    if (!entry || entry->kind != Kind::Texture) return false;
    out = entry->texture ? entry->texture.Get() : nullptr;
    return true;
}

Texture2D* PropertySet::GetTexture(int id) const {
    const Entry* entry = Find(id);
    if (!entry || entry->kind != Kind::Texture || !entry->texture) return nullptr;
    return entry->texture.Get();
}

} // namespace engine
