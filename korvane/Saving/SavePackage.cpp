#include "korvane/Saving/SavePackage.h"

#include "korvane/Core/EditorAttributes.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Saving/SaveSystem.h"

namespace korvane::Saving {

bool SavePackage::Register(SaveSystem& saveSystem) {
    bool all = SaveableBase::Register(saveSystem);
    for (auto& save : _subSaves)
        if (!save->Register(saveSystem)) all = false;
    return all;
}

void SavePackage::SetLoadState(bool state) {
    SaveableBase::SetLoadState(state);
    for (auto& save : _subSaves) save->SetLoadState(state);
}

void SavePackage::LoadDefault() {
    for (auto& save : _subSaves) save->LoadDefault();
}

namespace {
// A nested save refused at registration (its ID is taken) is neither stored nor read, like a
// refused top-level save: storing it would write over the save that holds the ID.
bool Refused(const SaveableBase& save) {
    const SaveSystem* system = save.saveSystem();
    return system && !system->IsRegistered(save);
}
} // namespace

engine::nrbf::EntryArray SavePackage::Serialize() {
    _runtimeData.Clear();
    for (auto& save : _subSaves)
        if (!Refused(*save)) _runtimeData.Add(save->ID(), save->SerializeWithoutType());
    return _runtimeData.ToSave();
}

void SavePackage::Deserialize(const engine::nrbf::EntryArray& entries) {
    _runtimeData.FromSave(entries);
    _file = entries;
    for (auto& save : _subSaves) {
        if (Refused(*save)) continue;
        if (const engine::nrbf::Value* stored = _runtimeData.Find(save->ID()))
            save->DeserializeWithoutType(*stored);
        else
            save->LoadDefault();
    }
}

} // namespace korvane::Saving

KORVANE_REGISTER_TYPE(korvane::Saving::SavePackage, korvane::Saving::AdaptableSave, Saving,
                      korvane::Core::CreateAssetWindowAttribute("korvane/Saving/", "SavePackage"));
