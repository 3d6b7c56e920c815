/*
 * Keeps a list of members reachable by GUID hash, copies a model together with its members,
 * re-points references to this model's members, and moves member values in and out as (GUID,
 * value) pairs. Binding and membership checks go through a lookup table built from the member list
 * on first use. Saving and loading share one packing buffer, which each clears before filling. The
 * JSON forms are wrappers: writing starts from GetState, and reading ends in SetState.
 */
#include "korvane/MVVM/DataModel.h"

#include "engine/assets/AssetCopy.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/reflect/JsonText.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/MVVM/MemberState.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvane::MVVM {

// ---- SerializedData

void DataModel::SerializedData::Clear() {
    _entries.clear();
    _index.clear();
}

bool DataModel::SerializedData::TryAdd(const std::string& guid, std::any value) {
    // The index stores the position the entry is about to take, so it is filled before the push:
    // the third entry gets 2. A GUID already present makes emplace fail, and both containers stay
    // as they were.
    if (!_index.emplace(guid, _entries.size()).second) return false;
    _entries.push_back({guid, std::move(value)});
    return true;
}

const std::any* DataModel::SerializedData::Find(std::string_view guid) const {
    auto found = _index.find(std::string(guid));
    // The pointer refers into the entry vector, so it holds only until the next TryAdd or Clear.
    return found == _index.end() ? nullptr : &_entries[found->second].data;
}

void DataModel::SerializedData::FromSave(std::span<const MemberSave> entries) {
    Clear();
    for (const MemberSave& entry : entries)
        if (!TryAdd(entry.guid, entry.data))
            throw engine::ArgumentException(
                "An item with the same key has already been added. Key: " + entry.guid, "guid");
}

// ---- MembersAccessCache

void DataModel::MembersAccessCache::RebuildIfDirty() {
    if (!IsDirty) return;
    _membersGUIDHashes.clear();
    _hashCollisions.clear();
    for (const auto& member : _model->_members) {
        if (!member) continue;
        const std::int32_t hash = member->GUIDHash();
        auto [slot, added] = _membersGUIDHashes.emplace(hash, member);
        if (added) continue;
        // The member stored first keeps the slot; it and the newcomer both join the set, which
        // ignores repeats. Three members with hash 7 leave the first in the table and make the
        // collision count 3, not 4.
        _hashCollisions.insert(member.Get());
        _hashCollisions.insert(slot->second.Get());
        if (!engine::Application::isEditor())
            engine::Log::Error(
                fmt::format("Multiple members with HASH {0} (GUID: {1} )in model {2}", hash,
                            member->GUID(), _model->ToString()),
                _model);
    }
    IsDirty = false;
}

DataModelMember* DataModel::MembersAccessCache::Find(std::int32_t guidHash) {
    RebuildIfDirty();
    auto found = _membersGUIDHashes.find(guidHash);
    return found == _membersGUIDHashes.end() ? nullptr : found->second.Get();
}

std::size_t DataModel::MembersAccessCache::HashCollisionsCount() {
    RebuildIfDirty();
    return _hashCollisions.size();
}

bool DataModel::MembersAccessCache::HasHashCollision(const DataModelMember& member) {
    RebuildIfDirty();
    return _hashCollisions.contains(&member);
}

// ---- DataModel

DataModel::~DataModel() = default;

void DataModel::SetGUID(std::string guid) { _guid.SetUserDefinedID(std::move(guid)); }

DataModel::MembersAccessCache& DataModel::MembersCache() {
    if (!_membersCache) _membersCache.emplace(*this);
    return *_membersCache;
}

std::unique_ptr<DataModel> DataModel::Clone() const {
    std::unique_ptr<DataModel> copy = engine::CopyAsset(*this);
    copy->_members.clear();
    copy->_clonedFrom = engine::Ref<const DataModel>(this);
    copy->_ownedMembers.reserve(_members.size());
    for (const auto& member : _members) {
        // A gap in the authored list stays a gap, so indices keep meaning the same member.
        if (!member) {
            copy->_members.emplace_back();
            continue;
        }
        std::unique_ptr<DataModelMember> memberCopy = engine::CopyAsset(*member);
        memberCopy->SetModel(copy.get());
        // The raw pointer has to be taken before the move on the next line, which empties
        // memberCopy.
        copy->_members.emplace_back(memberCopy.get());
        copy->_ownedMembers.push_back(std::move(memberCopy));
    }
    return copy;
}

bool DataModel::ClonedFrom(const DataModel* original) const {
    if (!original) return false;
    // The walk starts at this model, so a model counts as cloned from itself. With C cloned from B
    // and B from A, C.ClonedFrom(A) visits C, B, then A.
    for (const DataModel* model = this; model; model = model->_clonedFrom.Get())
        if (model == original) return true;
    return false;
}

bool DataModel::ContainsMembersWithGUIDs(std::span<const DataModelMember* const> members) {
    for (const DataModelMember* member : members)
        if (!member || !MembersCache().Find(member->GUIDHash())) return false;
    return true;
}

void DataModel::BindOne(IMemberReference* reference) {
    if (!reference)
        throw engine::ArgumentNullException("Member refernece can't be null", "reference");
    if (DataModelMember* current = reference->Get()) {
        // The present target may belong to another model; only its GUID is used, to find the
        // counterpart in this one.
        const std::string guid = current->GUID();
        DataModelMember* found = MembersCache().Find(Core::GUIDField::StringToHash(guid));
        if (!found)
            throw engine::KeyNotFoundException(
                fmt::format("Member with guid {0} not presented in {1}", guid, ToString()));
        reference->Set(found);
        return;
    }
    // An empty reference has no GUID to match, so it stays empty if it allows null and throws
    // otherwise.
    if (!reference->AllowNull())
        throw engine::InvalidOperationException("Member reference can't be null");
}

std::vector<DataModel::MemberSave> DataModel::GetState() {
    _dataPackedForSerialization.Clear();
    for (const auto& member : _members) {
        if (!member || !member->SaveState()) continue;
        // On a repeated GUID the earlier member in the list keeps its place in the state, and the
        // later one is logged and left out.
        if (!_dataPackedForSerialization.TryAdd(member->GUID(), member->State()))
            engine::Log::Error(fmt::format("Duplicate guid for member {0} with guid {1}. Its state "
                                           "won't be serialized",
                                           member->ToString(), member->GUID()),
                               this);
    }
    auto state = _dataPackedForSerialization.ToSave();
    _dataPackedForSerialization.Clear();
    return state;
}

void DataModel::SetState(std::span<const MemberSave> state) {
    _dataPackedForSerialization.FromSave(state);
    // Every value is converted before any member changes, so a state that does not fit one
    // member leaves the whole model as it was.
    std::vector<std::any> values(_members.size());
    try {
        for (std::size_t i = 0; i < _members.size(); ++i) {
            DataModelMember* member = _members[i].Get();
            if (!member || !member->SaveState()) continue;
            const std::any* value = _dataPackedForSerialization.Find(member->GUID());
            // Only a missing entry brings in the default; an entry that is present but holds an
            // empty value goes to ConvertState as given. An empty state therefore resets every
            // saving member, which is how SetDefaultState works.
            values[i] = member->ConvertState(value ? *value : member->DefaultState());
        }
    } catch (...) {
        _dataPackedForSerialization.Clear();
        throw;
    }
    // Setting a member notifies listeners, and one that calls GetState or SetState on this model
    // reuses the buffer. The converted values live in a local vector, so such a call cannot
    // disturb the input of the loop below.
    _dataPackedForSerialization.Clear();
    for (std::size_t i = 0; i < _members.size(); ++i) {
        DataModelMember* member = _members[i].Get();
        if (member && member->SaveState()) member->SetState(values[i]);
    }
}

std::string DataModel::SerializeAsJSON(bool prettyPrint) {
    nlohmann::json array = nlohmann::json::array();
    for (const MemberSave& entry : GetState())
        array.push_back(
            {{"guid", entry.guid}, {"data", StateToJson(entry.data, "member " + entry.guid)}});
    return array.dump(prettyPrint ? 2 : -1);
}

void DataModel::DeserializedAsJSON(std::string_view text) {
    auto parsed = engine::ParseJson(text);
    if (const auto* fault = std::get_if<engine::JsonTextFault>(&parsed))
        throw engine::FormatException("The state of " + ToString() +
                                      (fault->field.empty() ? "" : " at " + fault->field) + ": " +
                                      fault->problem);
    const nlohmann::json& array = std::get<nlohmann::json>(parsed);
    if (!array.is_array())
        throw engine::FormatException("The state of " + ToString() +
                                      " must be a JSON array of {\"guid\", \"data\"} objects.");
    // Entries are collected in full before SetState runs, so a malformed entry at any position
    // throws while the members still have their old values.
    std::vector<MemberSave> state;
    state.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        const nlohmann::json& item = array[i];
        const std::string where = fmt::format("{0}[{1}]", ToString(), i);
        if (!item.is_object() || !item.contains("guid") || !item["guid"].is_string())
            throw engine::FormatException("The state entry " + where +
                                          " must be an object with a \"guid\" string.");
        for (const auto& [key, value] : item.items())
            if (key != "guid" && key != "data")
                throw engine::FormatException("The state entry " + where +
                                              " has an unknown key \"" + key + "\".");
        const std::string guid = item["guid"].get<std::string>();
        state.push_back({guid, item.contains("data") ? StateFromJson(item["data"], "member " + guid)
                                                     : std::any{}});
    }
    SetState(state);
}

// Only the identity and the member list are reflected; the clone link, lookup table and owned
// copies are run-time state that Clone or first use sets up.
void DataModel::Reflect(engine::Reflector& r) {
    r.Field("_guid", _guid);
    r.Field("_members", _members);
}

} // namespace korvane::MVVM

KORVANE_REGISTER_TYPE(korvane::MVVM::DataModel, engine::DataAsset, MVVM);
