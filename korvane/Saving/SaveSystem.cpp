/*
 * Keeps each registered save in a file of its own inside the current slot folder and drives
 * loading, saving and autosaving. Init has to run first: it makes the key-value container,
 * registers it and the listed saves in _allSaves, loads them, and only then hooks SaveAll to the
 * autosaver and the triggers. LoadFile and SaveFile share _unreadFiles, where a file that could
 * not be read is marked so that it is not overwritten until it is read or deleted. Destory ends
 * the trigger subscriptions.
 */
#include "korvane/Saving/SaveSystem.h"

#include "engine/core/Delegate.h"
#include "engine/core/ExceptionLog.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "korvane/KorvaneRegistration.h"
#include "korvane/Saving/SaveSystemCore.h"
#include "korvane/Saving/SaveableImpl.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace korvane::Saving {

namespace {
std::unique_ptr<StaticContainer>& TheContainer() {
    static std::unique_ptr<StaticContainer> container;
    return container;
}
} // namespace

engine::Event<void()>& SaveSystem::onBeforeSave() {
    static engine::Event<void()> event;
    return event;
}

StaticContainer* SaveSystem::Container() { return TheContainer().get(); }

void SaveSystem::Init() {
    _allSaves.clear();
    _unreadFiles.clear();
    RemoveUnfinishedWrites();
    TheContainer() = std::make_unique<StaticContainer>();
    TheContainer()->SetName(StaticContainer::ID_TEXT);
    // Registered ahead of the listed saves, so the container gets its ID first and a listed save
    // with the same ID is the one refused.
    TheContainer()->Register(*this);
    // Set before LoadAll, so the binder is in place when the first file is decoded.
    SaveSystemCore::SetSerializationBinder(_serializationBinder ? &_serializationBinder->Binder()
                                                                : nullptr);
    for (auto& entry : _saves) entry->Register(*this);
    LoadAll();

    engine::GameObject& object = engine::GameObject::Create(AutoSaver::OBJECT_NAME);
    AutoSaver& saver = object.AddComponent<AutoSaver>();
    saver.Initialize(_autosavingSettings);
    saver.onBeforeAutoSave.Add(engine::Bind(this, &SaveSystem::SaveAllOnEvent));
    _autoSaver = engine::Ref<AutoSaver>(&saver);

    for (auto& trigger : _saveTriggers) {
        if (!trigger.HasReference()) continue;
        trigger.Invoked().Add(engine::Bind(this, &SaveSystem::SaveAllOnEvent));
        // Remembered separately because _saveTriggers is a public field that can change before
        // Destory runs.
        _subscribedTriggers.emplace_back(trigger.Asset());
    }
}

void SaveSystem::Destory() {
    for (auto& trigger : _subscribedTriggers)
        if (trigger) trigger->Invoked().Remove(engine::Bind(this, &SaveSystem::SaveAllOnEvent));
    _subscribedTriggers.clear();
}

// Needs Init to have made the container, as callers dereference every pointer they get. The list
// must not grow or shrink during a walk, because the loop keeps its iterators across each
// co_yield.
engine::Generator<SaveableBase*> SaveSystem::GetTopLevelSaves() {
    co_yield TheContainer().get();
    for (auto& save : _saves) co_yield save.Get();
}

void SaveSystem::Summarise(const std::string& text) const {
    if (_logEvents) SaveSystemCore::Log(text, engine::LogType::Log);
}

void SaveSystem::LoadAll() {
    if (!_enabled) return;
    _stringBuilder.clear();
    _stringBuilder += "Next Saves is loaded: \n";
    for (SaveableBase* save : GetTopLevelSaves()) {
        // A save refused at registration (a taken ID, or one that cannot name a file) was
        // reported then; loading it would read another save's file.
        if (!IsRegistered(*save)) continue;
        bool loaded = save->Load();
        _stringBuilder += save->ID() + (loaded ? "" : " WITH DEFAULT VALUE") + "\n";
    }
    Summarise(_stringBuilder);
}

bool SaveSystem::SaveAll() {
    if (!_enabled) return true;
    // Raised before any save is written, so what handlers change still gets into the files. The
    // summary is started afterwards, since a handler that calls Load would reuse _stringBuilder.
    onBeforeSave().Invoke();
    _stringBuilder.clear();
    _stringBuilder += "Next Saves is saved: \n";
    // One save that cannot be written (a full disk, a file kept unread) must not cost the others
    // their progress: every save is written, then the first other failure goes on to the caller.
    bool allWritten = true;
    std::exception_ptr firstFailure;
    // For example, if the second of three saves hits a full disk, Write returns false and the loop
    // goes on; if the third then holds a value that cannot be stored, its exception is kept. Both
    // are listed as NOT SAVED, and the exception is rethrown after the summary.
    for (SaveableBase* save : GetTopLevelSaves()) {
        if (!IsRegistered(*save)) continue;
        bool written = false;
        try {
            written = Write(*save);
        } catch (...) {
            if (firstFailure)
                engine::LogCurrentException(nullptr, "SaveSystem: " + save->ID());
            else
                firstFailure = std::current_exception();
        }
        allWritten = allWritten && written;
        _stringBuilder += save->ID() + (written ? "\n" : " NOT SAVED\n");
    }
    Summarise(_stringBuilder);
    if (firstFailure) std::rethrow_exception(firstFailure);
    return allWritten;
}

bool SaveSystem::Write(SaveableBase& save) {
    try {
        save.Save();
        // SaveFile returns normally when it skips a file kept unread, so coming back without an
        // exception does not prove that anything was written.
        return !_unreadFiles.contains(FilePath(save.ID()));
    } catch (const engine::IOException&) {
        return false; // SaveFile has reported it
    }
}

void SaveSystem::Load(SaveableBase& saveable) {
    if (!_enabled) return;
    _stringBuilder = saveable.ID() + " Loaded";
    if (!saveable.Load()) _stringBuilder += " WITH DEFAULT VALUE\n";
    Summarise(_stringBuilder);
}

bool SaveSystem::Save(SaveableBase& saveable) {
    if (!_enabled) return true;
    const bool written = Write(saveable);
    Summarise(saveable.ID() + (written ? " Saved\n" : " NOT SAVED\n"));
    return written;
}

// Runs the same name check as FilePath, so a bad ID is refused here with a log line instead of
// throwing at each load. Adding the same object twice returns false the second time, though it
// stays registered.
bool SaveSystem::AddSavedItem(SaveableBase& entry) {
    const std::string id = entry.ID();
    try {
        SaveSystemCore::CheckFileName(id, "saveID", _directorySettings.extension.size());
    } catch (const engine::ArgumentException& error) {
        SaveSystemCore::Log(std::string(error.what()) + " (" + entry.ToString() + ")",
                            engine::LogType::Error);
        return false;
    }
    if (_allSaves.contains(id)) {
        SaveSystemCore::Log(
            fmt::format("The saveID {0} of {1} are already exists, it must be unique!", id,
                        entry.ToString()),
            engine::LogType::Error);
        return false;
    }
    _allSaves.emplace(id, engine::Ref<SaveableBase>(&entry));
    return true;
}

// Compares addresses, not just IDs: of two saves with the ID "a", only the one added first passes.
// The ID is read anew on each call, so a save whose ID changes after registration no longer counts
// as registered.
bool SaveSystem::IsRegistered(const SaveableBase& save) const {
    auto found = _allSaves.find(save.ID());
    return found != _allSaves.end() && found->second.Get() == &save;
}

std::string SaveSystem::FilePath(const std::string& key) const {
    SaveSystemCore::CheckFileName(key, "key", _directorySettings.extension.size());
    return CurrentSavePath() + key + _directorySettings.extension;
}

bool SaveSystem::SaveExists(const std::string& key) const {
    return std::filesystem::is_regular_file(FilePath(key));
}

void SaveSystem::SaveFile(const engine::nrbf::Value& obj, const std::string& key) {
    if (!_enabled) return;
    // A key outside the list is only logged; the file is written all the same.
    if (!ContainsSave(key))
        SaveSystemCore::Log("Save with key " + key +
                                " is saved explicitly, and not contained in SaveSystem Saves list",
                            engine::LogType::Log);
    std::string file = FilePath(key);
    if (_unreadFiles.contains(file)) {
        _faults.Report(file,
                       "The save file " + file +
                           " is not written: it could not be read when it was loaded, so it is "
                           "kept as it is.",
                       engine::LogType::Warning);
        return;
    }
    engine::ReplaceFileResult replaced;
    // Creating the folder is inside the try as well, so a folder that cannot be made is reported
    // as a fault of this file. The rethrow is what lets Write return false.
    try {
        SaveSystemCore::CreateFolder(CurrentSavePath());
        replaced = SaveSystemCore::Serialize(_directorySettings.serializationType, file, obj,
                                             MaxFileSize());
    } catch (const engine::IOException& error) {
        _faults.Report(file,
                       std::string(error.what()) +
                           "; the previous save is kept, and the next save tries again.",
                       engine::LogType::Error);
        throw;
    }
    if (!replaced.folderSynced) {
        _faults.Report(file,
                       "The save file " + file +
                           " is written, but its folder could not be synced (" + replaced.detail +
                           "); a power cut soon after could bring back the previous save.",
                       engine::LogType::Warning);
        // Returns before Cleared, so the warning stays on record and the same one is not logged
        // again at every autosave.
        return;
    }
    _faults.Cleared(file);
}

engine::nrbf::Value SaveSystem::LoadFile(const std::string& key) {
    if (!_enabled) return {};
    std::string file = FilePath(key);
    // The mark is lifted before the attempt, so a read that now succeeds allows writing again.
    // Only an IOException puts it back; the exception for a damaged file passes through and leaves
    // the file unmarked.
    _unreadFiles.erase(file);
    try {
        return SaveSystemCore::Deserialize(_directorySettings.serializationType, file,
                                           MaxFileSize());
    } catch (const engine::IOException&) {
        _unreadFiles.insert(std::move(file));
        throw;
    }
}

// Negative settings become 0 before the cast; -1 cast directly would be 18446744073709551615,
// which is no limit at all.
std::uint64_t SaveSystem::MaxFileSize() const {
    return std::uint64_t(std::max<std::int64_t>(_directorySettings.maxFileSize, 0));
}

void SaveSystem::RemoveUnfinishedWrites() {
    for (const SubFolder& folder : _subFolders) {
        std::string_view name = folder.name();
        if (name.ends_with('/')) name.remove_suffix(1);
        // GetSubFolderPath throws on a name that fails its check, which would stop Init, so such
        // folders are passed over here.
        if (!SaveSystemCore::IsSafeFileName(name)) continue;
        for (const auto& removed : SaveSystemCore::RemoveUnfinishedWrites(
                 GetSubFolderPath(folder.name()), _directorySettings.extension))
            SaveSystemCore::Log("Removed " + removed.string() +
                                    ", left behind by a run that stopped while saving.",
                                engine::LogType::Log);
    }
}

// Files are listed before they are removed, while their names can still be read. Unread marks are
// matched by string prefix, so the path should end in a slash: "saves/a/" leaves "saves/ab/x.save"
// alone, while "saves/a" would match it.
void SaveSystem::DeleteSavesAt(const std::string& path) {
    if (!std::filesystem::is_directory(path)) return;
    if (_logEvents) {
        _stringBuilder = "Next save files was deleted:\n";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file()) _stringBuilder += entry.path().string() + "\n";
        SaveSystemCore::Log(_stringBuilder, engine::LogType::Log);
    }
    std::filesystem::remove_all(path);
    // Deleted on purpose, so nothing is kept from being written any more.
    std::erase_if(_unreadFiles,
                  [&path](const std::string& file) { return file.starts_with(path); });
}

void SaveSystem::AddSubFolder(std::string name) {
    // One trailing slash is allowed and left out of the check, but the name is stored as given. A
    // bad name throws before the list changes.
    std::string_view checked = name;
    if (checked.ends_with('/')) checked.remove_suffix(1);
    SaveSystemCore::CheckFileName(checked, "name");
    _subFolders.emplace_back(std::move(name));
}

void SaveSystem::AddSubFolder() { AddSubFolder(SaveSystemCore::GenerateUniqueName()); }

void SaveSystem::DeleteSubFolder(int id) {
    // The files go first, because the path is looked up by index and the erase shifts the later
    // entries. An index out of range throws here, before anything is deleted.
    DeleteSavesAt(GetSubFolderPath(id));
    _subFolders.erase(_subFolders.begin() + id);
    ChangeSubFolder(_currentSubFolderId);
}

void SaveSystem::ChangeSubFolder(int id) {
    // With three folders, 7 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0
    // for an empty list, since std::clamp needs it to be no lower than the lower bound.
    _currentSubFolderId = std::clamp(id, 0, std::max(int(_subFolders.size()) - 1, 0));
    LoadAll();
}

bool SaveSystem::CopySubFolder(int id) {
    // The new slot is appended, so id still names the same source and the copy's index is the last
    // one.
    AddSubFolder();
    std::string from = GetSubFolderPath(id);
    if (!SaveSystemCore::FolderExists(from)) return false;
    SaveSystemCore::CopyFolderWithFiles(from, GetSubFolderPath(int(_subFolders.size()) - 1));
    return true;
}

std::string SaveSystem::GetSubFolderPath(int id) const {
    if (id < 0 || id >= int(_subFolders.size()))
        throw engine::ArgumentOutOfRangeException(
            "There is no save folder " + std::to_string(id) + ".", "id");
    return GetSubFolderPath(_subFolders[std::size_t(id)].name());
}

// Gives the same path for "save" and "save/", ending in a slash in both cases. FilePath relies on
// that, as it appends the key directly.
std::string SaveSystem::GetSubFolderPath(const std::string& name) const {
    std::string_view checked = name;
    if (checked.ends_with('/')) checked.remove_suffix(1);
    SaveSystemCore::CheckFileName(checked, "name");
    return RootSavePath() + name + (name.ends_with('/') ? "" : "/");
}

void SaveSystem::Reflect(engine::Reflector& r) {
    r.Field("_enabled", _enabled);
    r.Field("_logEvents", _logEvents);
    r.Field("_directorySettings", _directorySettings);
    r.Field("_subFolders", _subFolders);
    r.Field("_currentSubFolderId", _currentSubFolderId);
    r.Field("_autosavingSettings", _autosavingSettings);
    r.Field("_saveTriggers", _saveTriggers);
    r.Field("_saves", _saves);
    r.Field("_serializationBinder", _serializationBinder);
}

bool SaveableBase::Register(SaveSystem& saveSystem) {
    // Set even when the save is then refused: SavePackage tells a refused nested save by its
    // having a save system that does not list it.
    _saveSystem = &saveSystem;
    return saveSystem.AddSavedItem(*this);
}

void detail::SetAsideCorruptFile(const std::string& file, const std::exception& error) {
    // Earlier damaged copies are not overwritten: the first is named "x.save.corrupt", the next
    // "x.save.corrupt.2", then "x.save.corrupt.3". The rename reports through an error code, so a
    // failed move changes the message instead of throwing.
    std::filesystem::path aside = file + ".corrupt";
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file + ".corrupt." + std::to_string(n);
    std::error_code moveError;
    std::filesystem::rename(file, aside, moveError);
    SaveSystemCore::Log(
        fmt::format("The save file {0} cannot be read ({1}); it is kept as {2} and the save starts "
                    "from its defaults.",
                    file, error.what(),
                    moveError ? std::string("it is (could not be moved)") : aside.string()),
        engine::LogType::Error);
}

// Only logs. The promise not to write over the file is kept by LoadFile, which marks it in
// _unreadFiles before its IOException leaves.
void detail::ReportUnreadFile(const engine::IOException& error) {
    SaveSystemCore::Log(
        std::string(error.what()) +
            " It is kept where it is: the save starts from its defaults, and this run does not "
            "write over it.",
        engine::LogType::Error);
}

} // namespace korvane::Saving

KORVANE_REGISTER_TYPE(korvane::Saving::SaveSystem, korvane::Core::SubSystem, Saving);
KORVANE_REGISTER_TYPE(korvane::Saving::SerializationBinderObject, engine::DataAsset, Saving);
KORVANE_REGISTER_TYPE(korvane::Saving::AutoSaver, engine::Component, Saving);
