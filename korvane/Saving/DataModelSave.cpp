/*
 * Turns the state of data models into save-file entries and back. On saving, Serialize walks the
 * listed and the run-time models, converts each state member by member through StateToSave and
 * collects the results by GUID in _runtimeData. On loading, Deserialize refills _runtimeData, then
 * LoadModel gives each listed model its stored state or its defaults. Run-time models are left
 * alone by loading and need their own LoadModel call, which reads the same _runtimeData.
 */
#include "korvane/Saving/DataModelSave.h"

#include "engine/core/Exception.h"
#include "korvane/Core/EditorAttributes.h"
#include "korvane/KorvaneRegistration.h"

#include <algorithm>

namespace korvane::Saving {

namespace {

namespace nrbf = engine::nrbf;

// The casts match exact types without conversion: a std::int32_t is stored as one, while a short
// matches no line and throws. An empty std::any becomes a null value, which FromSave turns back
// into an empty one.
nrbf::Value ToSave(const std::any& value, const std::string& guid) {
    if (!value.has_value()) return {};
    if (auto* v = std::any_cast<bool>(&value)) return nrbf::Value(*v);
    if (auto* v = std::any_cast<std::int32_t>(&value)) return nrbf::Value(*v);
    if (auto* v = std::any_cast<std::int64_t>(&value)) return nrbf::Value(*v);
    if (auto* v = std::any_cast<float>(&value)) return nrbf::Value(*v);
    if (auto* v = std::any_cast<double>(&value)) return nrbf::Value(*v);
    if (auto* v = std::any_cast<std::string>(&value)) return nrbf::Value(*v);
    if (auto* v = std::any_cast<std::vector<bool>>(&value)) return nrbf::Value(nrbf::BoolList(*v));
    if (auto* v = std::any_cast<std::vector<std::int32_t>>(&value))
        return nrbf::Value(nrbf::IntList(*v));
    if (auto* v = std::any_cast<std::vector<std::string>>(&value))
        return nrbf::Value(nrbf::StringList(*v));
    throw engine::NotSupportedException("The state of member " + guid + " is a " +
                                        value.type().name() + ", which a save file cannot hold.");
}

// The branch is picked at compile time for each alternative. Lists give back their items, since
// ToSave has no case for the wrapper types; scalars keep the type they were stored with.
std::any FromSave(const nrbf::Value& value) {
    return std::visit(
        [](const auto& held) -> std::any {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, nrbf::BoolList> ||
                               std::is_same_v<T, nrbf::IntList> ||
                               std::is_same_v<T, nrbf::StringList>)
                return held.items;
            else if constexpr (std::is_same_v<T, nrbf::EntryArray> ||
                               std::is_same_v<T, nrbf::MemberSaveArray>)
                throw engine::InvalidCastException(
                    "A member's saved state cannot be an array of entries.");
            else
                return held;
        },
        value.data());
}

bool Contains(const std::vector<engine::Ref<MVVM::DataModel>>& models,
              const MVVM::DataModel& model) {
    return std::any_of(models.begin(), models.end(),
                       [&](const auto& listed) { return listed.Get() == &model; });
}

} // namespace

nrbf::Value StateToSave(const std::vector<MVVM::DataModel::MemberSave>& state) {
    nrbf::MemberSaveArray saves;
    saves.reserve(state.size());
    for (const auto& member : state)
        saves.emplace_back(nrbf::MemberSave{member.guid, ToSave(member.data, member.guid)});
    return nrbf::Value(std::move(saves));
}

std::vector<MVVM::DataModel::MemberSave> StateFromSave(const nrbf::Value& saved) {
    std::vector<MVVM::DataModel::MemberSave> state;
    if (saved.IsNull()) return state;
    // Null slots are skipped, so the result can be shorter than the saved array.
    for (const auto& member : saved.As<nrbf::MemberSaveArray>())
        if (member) state.push_back({member->guid, FromSave(member->data)});
    return state;
}

void DataModelSave::AddRuntimeModel(MVVM::DataModel& model) {
    if (!Contains(_runtimeModels, model)) _runtimeModels.emplace_back(&model);
}

bool DataModelSave::RemoveRuntimeModel(MVVM::DataModel& model) {
    auto found = std::find_if(_runtimeModels.begin(), _runtimeModels.end(),
                              [&](const auto& listed) { return listed.Get() == &model; });
    if (found == _runtimeModels.end()) return false;
    _runtimeModels.erase(found);
    return true;
}

void DataModelSave::LoadModel(MVVM::DataModel& model) {
    // Serialize refills _runtimeData too, so after a save this finds the state of that save rather
    // than the one read from the file.
    if (const nrbf::Value* stored = _runtimeData.Find(model.GUID())) {
        auto state = StateFromSave(*stored);
        model.SetState(state);
    } else {
        model.SetDefaultState();
    }
}

nrbf::EntryArray DataModelSave::Serialize() {
    // Starting empty drops the entries of models in neither list, so a run-time model must be
    // added before a save to be part of it.
    _runtimeData.Clear();
    for (auto* models : {&_models, &_runtimeModels})
        for (auto& model : *models)
            if (model) _runtimeData.Add(model->GUID(), StateToSave(model->GetState()));
    return _runtimeData.ToSave();
}

void DataModelSave::Deserialize(const nrbf::EntryArray& entries) {
    // Must precede the loop, because LoadModel looks each GUID up in _runtimeData.
    _runtimeData.FromSave(entries);
    _file = entries;
    for (auto& model : _models)
        if (model) LoadModel(*model);
}

} // namespace korvane::Saving

KORVANE_REGISTER_TYPE(korvane::Saving::DataModelSave, korvane::Saving::AdaptableSave, Saving,
                      korvane::Core::CreateAssetWindowAttribute("korvane/Saving/",
                                                                "DataModelSave"));
