#pragma once
// The subsystem that owns the saves: each registered save is one file named by its ID inside the
// current save folder (slot) below the persistent data directory. Init registers and loads every
// save and starts the autosaver; SaveAll writes every top-level save.
#include "engine/core/Event.h"
#include "engine/core/Generator.h"
#include "engine/core/Ref.h"
#include "korvane/Core/SubSystem.h"
#include "korvane/MVVM/Event.h"
#include "korvane/Saving/AutoSaver.h"
#include "korvane/Saving/SaveFaultLog.h"
#include "korvane/Saving/SaveSettings.h"
#include "korvane/Saving/SaveableBase.h"
#include "korvane/Saving/SerializationBinderObject.h"
#include "korvane/Saving/StaticContainer.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvane::Saving {

class SaveSystem : public Core::SubSystem {
public:
    static constexpr const char* DEFAULT_SUB_FOLDER_NAME = "save";
    using Path = SavePath;

    // Raised at the start of every SaveAll.
    static engine::Event<void()>& onBeforeSave();
    // The key-value store, made by Init; nullptr before.
    static StaticContainer* Container();

    void Init() override;
    void Destory() override;

    void LoadAll();
    // Writes every top-level save; true when all of them are on the disk. A file that cannot be
    // written (a full disk, a read-only folder, a failed rename or sync) keeps its previous
    // content and is reported once while the fault lasts (see SaveFaultLog); the other saves are
    // still written, and the game goes on. Other failures (a value a save file cannot hold) are
    // thrown after every save was tried: the first one, with later ones logged.
    bool SaveAll();
    void Load(SaveableBase& saveable);
    // As SaveAll for one save.
    bool Save(SaveableBase& saveable);
    // The container first, then the listed saves in order.
    engine::Generator<SaveableBase*> GetTopLevelSaves();

    // False (and an error logged) when the ID is taken or could not name a file; such a save is
    // neither loaded nor saved.
    bool AddSavedItem(SaveableBase& entry);
    // Whether this very save holds its ID here (a save refused by AddSavedItem does not).
    bool IsRegistered(const SaveableBase& save) const;
    template <class T> bool GetSavedItem(const std::string& key, T*& save) const {
        auto found = _allSaves.find(key);
        save = found == _allSaves.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
        return save != nullptr;
    }
    bool ContainsSave(const std::string& key) const { return _allSaves.contains(key); }
    bool SaveExists(const std::string& key) const;

    // Writes nothing (a warning logged once) while the file is kept unread, see LoadFile. A file
    // that cannot be written throws IOException naming it and the reason, reported once while
    // the fault lasts; a folder that cannot be synced after the file was replaced is a warning,
    // reported likewise.
    void SaveFile(const engine::nrbf::Value& obj, const std::string& key);
    // The file's content; null when the system is disabled. A damaged file throws
    // FormatException (or the error of the value it holds). A file that cannot be read for
    // another reason (an I/O error, refused access, more than maxFileSize bytes) throws
    // IOException and is kept: SaveFile does not write over it until it is read, or its folder
    // deleted, so the progress comes back once the cause is fixed.
    engine::nrbf::Value LoadFile(const std::string& key);
    // The file a save of that ID is written to in the current folder.
    std::string FilePath(const std::string& key) const;

    void DeleteCurrentSave() { DeleteSavesAt(CurrentSavePath()); }
    void DeleteAllSaves() { DeleteSavesAt(RootSavePath()); }
    void DeleteSavesAt(const std::string& path);

    void AddSubFolder(std::string name);
    void AddSubFolder();
    void DeleteSubFolder(int id);
    // Clamps the index into the list, then loads every save from the new folder.
    void ChangeSubFolder(int id);
    bool CopySubFolder(int id);
    std::string GetSubFolderPath(int id) const;
    std::string GetSubFolderPath(const std::string& name) const;
    std::string RootSavePath() const { return _directorySettings.path.ToString(); }
    std::string CurrentSavePath() const { return GetSubFolderPath(_currentSubFolderId); }
    int CurrentSubFolderId() const { return _currentSubFolderId; }
    const std::vector<SubFolder>& SubFolders() const { return _subFolders; }
    AutoSaver* autoSaver() const { return _autoSaver.Get(); }

    void Reflect(engine::Reflector& r) override;

    bool _enabled = true;
    bool _logEvents = true;
    DirectorySettings _directorySettings;
    std::vector<SubFolder> _subFolders{SubFolder(DEFAULT_SUB_FOLDER_NAME)};
    int _currentSubFolderId = 0;
    AutosavingSettings _autosavingSettings;
    // Invoking any of these events saves everything.
    std::vector<MVVM::Event<>> _saveTriggers;
    std::vector<engine::Ref<SaveableBase>> _saves;
    engine::Ref<SerializationBinderObject> _serializationBinder;

private:
    // What the autosaver and the save triggers call: failures are reported by the save system.
    void SaveAllOnEvent() { SaveAll(); }
    // Saves one save; false when its file could not be written (that is reported already).
    bool Write(SaveableBase& save);
    void Summarise(const std::string& text) const;
    std::uint64_t MaxFileSize() const;
    // Temporaries of writes a stopped run did not finish, in every save folder.
    void RemoveUnfinishedWrites();

    std::string _stringBuilder;
    std::map<std::string, engine::Ref<SaveableBase>, std::less<>> _allSaves;
    // The files LoadFile could not read (not damaged, see there), by path, which SaveFile keeps.
    std::set<std::string, std::less<>> _unreadFiles;
    SaveFaultLog _faults;
    // The events SaveAll was subscribed to, so Destory leaves exactly those.
    std::vector<engine::Ref<MVVM::DataModelEvent<>>> _subscribedTriggers;
    engine::Ref<AutoSaver> _autoSaver;
};

} // namespace korvane::Saving
