#pragma once
// The save that persists data models: one entry per model, its GUID mapped to the model's state
// (an array of member saves). Models listed here hold their saved values from the moment the save
// system starts, before any scene reads them.
#include "korvane/MVVM/DataModel.h"
#include "korvane/Saving/AdaptableSave.h"

#include <vector>

namespace korvane::Saving {

class DataModelSave : public AdaptableSave {
public:
    // Models added at run time; saved with the listed ones. A model added here is restored by
    // LoadModel, not by loading.
    void AddRuntimeModel(MVVM::DataModel& model);
    bool RemoveRuntimeModel(MVVM::DataModel& model);
    const std::vector<engine::Ref<MVVM::DataModel>>& RuntimeModels() const {
        return _runtimeModels;
    }

    // The model's state from the data read last, or its defaults when that data lacks it.
    void LoadModel(MVVM::DataModel& model);

    void LoadDefault() override { Deserialize({}); }
    engine::nrbf::EntryArray Serialize() override;
    void Deserialize(const engine::nrbf::EntryArray& entries) override;

    void Reflect(engine::Reflector& r) override {
        AdaptableSave::Reflect(r);
        r.Field("_models", _models);
    }

    std::vector<engine::Ref<MVVM::DataModel>> _models;

private:
    std::vector<engine::Ref<MVVM::DataModel>> _runtimeModels;
};

// The save-file form of a model's state and back; a value the file cannot hold throws
// NotSupportedException naming the member.
engine::nrbf::Value StateToSave(const std::vector<MVVM::DataModel::MemberSave>& state);
std::vector<MVVM::DataModel::MemberSave> StateFromSave(const engine::nrbf::Value& saved);

} // namespace korvane::Saving
