#pragma once
// A data-model asset: the observable values and signals of one area of the game (money, level
// number, prices, level events) as an ordered list of member assets, each known by its GUID. A
// model can be cloned at run time (the clone owns its member copies) and hands out and applies
// its saveable state: (member GUID, value) pairs of the members that save.
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "korvane/Core/GUIDField.h"
#include "korvane/MVVM/DataModelMember.h"
#include "korvane/MVVM/IMemberReference.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace korvane::MVVM {

class DataModel : public engine::DataAsset {
public:
    // One member's saved state. The field names are also the keys of the JSON form.
    struct MemberSave {
        std::string guid;
        std::any data;
    };

    // Member GUID to state value, keeping insertion order.
    class SerializedData {
    public:
        void Clear();
        // False (and unchanged) when the GUID is already present.
        bool TryAdd(const std::string& guid, std::any value);
        const std::any* Find(std::string_view guid) const;
        std::size_t Count() const { return _entries.size(); }
        std::vector<MemberSave> ToSave() const { return _entries; }
        // Clears, then adds each entry; a GUID given twice throws ArgumentException.
        void FromSave(std::span<const MemberSave> entries);

    private:
        std::vector<MemberSave> _entries;
        std::unordered_map<std::string, std::size_t> _index;
    };

    // The GUID-hash lookup table of one model, rebuilt lazily when dirty.
    class MembersAccessCache {
    public:
        explicit MembersAccessCache(DataModel& model) : _model(&model) {}

        bool IsValid = true;
        // Set to rebuild the table before the next lookup.
        bool IsDirty = true;

        // The first member in list order with that hash, or nullptr.
        DataModelMember* Find(std::int32_t guidHash);
        std::size_t HashCollisionsCount();
        bool HasHashCollision(const DataModelMember& member);

    private:
        void RebuildIfDirty();

        std::unordered_map<std::int32_t, engine::Ref<DataModelMember>> _membersGUIDHashes;
        DataModel* _model;
        std::unordered_set<const DataModelMember*> _hashCollisions;
    };

    DataModel() = default;
    ~DataModel() override;

    std::string GUID() const { return _guid.Value(); }
    // Sets the user-defined id and switches the identity to it.
    void SetGUID(std::string guid);
    bool Cloned() const { return static_cast<bool>(_clonedFrom); }
    MembersAccessCache& MembersCache();

    // The members in list order (an entry may be empty when authored data left a gap).
    const std::vector<engine::Ref<DataModelMember>>& Members() const { return _members; }
    auto begin() const { return _members.begin(); }
    auto end() const { return _members.end(); }

    // A run-time copy whose members are copies of this model's members with the same GUIDs; the
    // copy owns its members and belongs to the caller.
    std::unique_ptr<DataModel> Clone() const;
    // Re-points each reference, in order, to this model's member of the same GUID. Takes a range
    // of IMemberReference (pointers, unique_ptrs or handles); the first fault throws and leaves
    // the earlier references re-pointed.
    template <class Range> void Bind(Range&& references) {
        for (auto&& reference : references) BindOne(AsPointer(reference));
    }
    template <class Range> std::unique_ptr<DataModel> CloneAndBind(Range&& references) const {
        auto clone = Clone();
        clone->Bind(std::forward<Range>(references));
        return clone;
    }
    // Whether this model is `original` or descends from it through clones.
    bool ClonedFrom(const DataModel* original) const;
    // Whether every given member's GUID hash is found in this model.
    bool ContainsMembersWithGUIDs(std::span<const DataModelMember* const> members);

    std::vector<MemberSave> GetState();
    // Each saving member takes its value from `state`, or its default when `state` lacks its
    // GUID, with change notifications. A GUID given twice (ArgumentException) or a value that
    // does not fit its member (InvalidCastException naming it) throws before any member changes.
    void SetState(std::span<const MemberSave> state);
    void SetDefaultState() { SetState({}); }

    // The state as a JSON array of {"guid", "data"} objects.
    std::string SerializeAsJSON(bool prettyPrint);
    // Parses such an array and applies it with SetState. Malformed text throws FormatException.
    void DeserializedAsJSON(std::string_view json);

    void Reflect(engine::Reflector& r) override;

private:
    static IMemberReference* AsPointer(IMemberReference* reference) { return reference; }
    static IMemberReference* AsPointer(const std::unique_ptr<IMemberReference>& reference) {
        return reference.get();
    }
    template <class R>
    requires std::is_base_of_v<IMemberReference, std::remove_cvref_t<R>>
    static IMemberReference* AsPointer(R& reference) { return &reference; }
    void BindOne(IMemberReference* reference);

    Core::GUIDField _guid = Core::GUIDField::Default();
    std::vector<engine::Ref<DataModelMember>> _members;
    engine::Ref<const DataModel> _clonedFrom;
    std::optional<MembersAccessCache> _membersCache;
    SerializedData _dataPackedForSerialization;
    // A clone's member copies; an authored model's members belong to the asset store.
    std::vector<std::unique_ptr<DataModelMember>> _ownedMembers;
};

} // namespace korvane::MVVM
