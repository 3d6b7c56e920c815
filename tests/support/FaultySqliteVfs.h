/*
 * Registers a wrapper around SQLite's current default file layer and puts the old default back
 * when destroyed. Each open file gets a handle made of a small header followed by the real layer's
 * own handle. SQLite calls the static functions here, which find the owner through the layer or
 * the handle, look for a matching fault, and otherwise pass the call on to the real handle. The
 * fault lists are read on each call, so a change to them also affects files that are already open.
 */
#pragma once
// SQLite's file layer for tests, the counterpart of FaultyFileLayer for the databases: while it
// exists it is SQLite's default file layer, doing the work of the one it replaced and making
// chosen operations fail with a chosen SQLite result on files whose names end with a chosen
// text ("" for every file), until its faults are cleared. A connection keeps the layer it was
// opened with, so make this one before the connection under test opens.
//
//   FaultySqliteVfs disk;
//   ... open the database ...
//   disk.Fail(FaultySqliteVfs::Operation::Write, "", SQLITE_FULL);
//   ...
//   disk.ClearFaults();
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine::test {

// Must outlive the connections opened through it, because their handles point back to it and
// SQLite holds a pointer to its layer.
class FaultySqliteVfs {
public:
    enum class Operation { Write, Sync, Truncate, Delete };
    struct Fault {
        Operation operation;
        std::string pathEnd;
        int result;
    };

    FaultySqliteVfs() : _real(sqlite3_vfs_find(nullptr)) {
        // Functions not replaced below, such as those for full path names, randomness and time,
        // stay the real layer's.
        _vfs = *_real; // the real layer's other functions do not use the layer's own data
        _vfs.zName = "faulty";
        // The callbacks are static and receive only the layer pointer, so this is how Owner finds
        // the object again.
        _vfs.pAppData = this;
        // SQLite allocates this many bytes per handle, so it must cover the header and the real
        // handle placed right behind it.
        _vfs.szOsFile = int(sizeof(File)) + _real->szOsFile;
        _vfs.pNext = nullptr;
        _vfs.xOpen = &Open;
        _vfs.xDelete = &Delete;
        // The 1 makes this layer the default, so connections that name no layer use it.
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~FaultySqliteVfs() {
        sqlite3_vfs_unregister(&_vfs);
        // Registering a known layer again with 1 only makes it the default once more.
        sqlite3_vfs_register(_real, 1);
    }
    // SQLite holds the address of _vfs and pAppData holds that of this object, so a copy would
    // still lead back to the original.
    FaultySqliteVfs(const FaultySqliteVfs&) = delete;
    FaultySqliteVfs& operator=(const FaultySqliteVfs&) = delete;

    // Faults are searched in the order they were added, so for the same operation and file an
    // earlier one hides a later one.
    FaultySqliteVfs& Fail(Operation operation, std::string pathEnd, int result) {
        faults.push_back({operation, std::move(pathEnd), result});
        return *this;
    }
    // A folder (or the whole disk, with "") that can be read but not written, as on a read-only
    // file system: files are opened for reading only (as SQLite does when opening for writing is
    // refused), and the files already open refuse writes, syncs and deletes.
    FaultySqliteVfs& FailWritesBelow(const std::string& pathEnd) {
        // This list acts when a file is opened, while the four faults below act on files already
        // open.
        readOnlyBelow.push_back(pathEnd);
        Fail(Operation::Write, pathEnd, SQLITE_IOERR_WRITE);
        Fail(Operation::Sync, pathEnd, SQLITE_IOERR_FSYNC);
        Fail(Operation::Truncate, pathEnd, SQLITE_IOERR_TRUNCATE);
        return Fail(Operation::Delete, pathEnd, SQLITE_IOERR_DELETE);
    }
    // A file that was opened for reading only while the fault stood keeps that mode until it is
    // opened again.
    void ClearFaults() {
        faults.clear();
        readOnlyBelow.clear();
    }

    std::vector<Fault> faults;
    std::vector<std::string> readOnlyBelow;

private:
    // SQLite sees only the base, so base must stay the first member for the casts between
    // sqlite3_file and File to hold.
    struct File {
        sqlite3_file base;
        FaultySqliteVfs* owner;
        std::string* path;
        // One File past this one is the first byte of the real layer's handle.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static FaultySqliteVfs& Owner(sqlite3_vfs* vfs) {
        return *static_cast<FaultySqliteVfs*>(vfs->pAppData);
    }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static const sqlite3_io_methods& Real(sqlite3_file* file) { return *Of(file).real()->pMethods; }

    // Returns the result of the first match. Endings are compared exactly: "a.db" matches
    // "dir/a.db" but not "dir/a.db-journal", which needs its own fault. A null path counts as an
    // empty name and so matches only an empty ending.
    int Failure(Operation operation, const char* path) const {
        const std::string name = path ? path : "";
        for (const Fault& fault : faults)
            if (fault.operation == operation && name.ends_with(fault.pathEnd)) return fault.result;
        return SQLITE_OK;
    }
    bool ReadOnly(const char* path) const {
        const std::string name = path ? path : "";
        for (const std::string& end : readOnlyBelow)
            if (name.ends_with(end)) return true;
        return false;
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        FaultySqliteVfs& owner = Owner(vfs);
        File& faulty = Of(file);
        faulty.owner = &owner;
        // SQLite hands over raw memory and runs no constructor or destructor on it, so the path is
        // a plain pointer, freed in Close or below when the open fails.
        faulty.path = new std::string(name ? name : "");
        // Both flags must go, since creating a file needs write access: READWRITE | CREATE (2 | 4)
        // becomes READONLY (1), and the other flags are kept.
        if ((flags & SQLITE_OPEN_READWRITE) && owner.ReadOnly(name))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        // With the handle zeroed, a null pMethods after the real open reliably means that it set
        // none.
        std::memset(faulty.real(), 0, std::size_t(owner._real->szOsFile));
        const int result = owner._real->xOpen(owner._real, name, faulty.real(), flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so this mirrors
        // the real handle: Close runs exactly when the real layer wants it.
        faulty.base.pMethods = faulty.real()->pMethods ? &kMethods : nullptr;
        if (!faulty.base.pMethods) {
            delete faulty.path;
            faulty.path = nullptr;
        }
        return result;
    }
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncFolder) {
        FaultySqliteVfs& owner = Owner(vfs);
        // Deleting works on a name rather than a handle, so the owner comes from the layer.
        if (int failure = owner.Failure(Operation::Delete, name)) return failure;
        return owner._real->xDelete(owner._real, name, syncFolder);
    }

    static int Close(sqlite3_file* file) {
        // The real handle is closed first, and the path is freed whatever result that gives.
        const int result = Real(file).xClose(Of(file).real());
        delete Of(file).path;
        Of(file).path = nullptr;
        return result;
    }
    static int Read(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
        return Real(file).xRead(Of(file).real(), into, amount, offset);
    }
    static int Write(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
        // The fault is returned before the real layer is called, so a failing write leaves the
        // file unchanged.
        if (int failure = Of(file).owner->Failure(Operation::Write, Of(file).path->c_str()))
            return failure;
        return Real(file).xWrite(Of(file).real(), from, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        if (int failure = Of(file).owner->Failure(Operation::Truncate, Of(file).path->c_str()))
            return failure;
        return Real(file).xTruncate(Of(file).real(), size);
    }
    static int Sync(sqlite3_file* file, int flags) {
        if (int failure = Of(file).owner->Failure(Operation::Sync, Of(file).path->c_str()))
            return failure;
        return Real(file).xSync(Of(file).real(), flags);
    }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        return Real(file).xFileSize(Of(file).real(), size);
    }
    static int Lock(sqlite3_file* file, int level) {
        return Real(file).xLock(Of(file).real(), level);
    }
    static int Unlock(sqlite3_file* file, int level) {
        return Real(file).xUnlock(Of(file).real(), level);
    }
    static int CheckReservedLock(sqlite3_file* file, int* out) {
        return Real(file).xCheckReservedLock(Of(file).real(), out);
    }
    static int FileControl(sqlite3_file* file, int op, void* argument) {
        return Real(file).xFileControl(Of(file).real(), op, argument);
    }
    static int SectorSize(sqlite3_file* file) { return Real(file).xSectorSize(Of(file).real()); }
    static int DeviceCharacteristics(sqlite3_file* file) {
        return Real(file).xDeviceCharacteristics(Of(file).real());
    }
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** at) {
        return Real(file).xShmMap(Of(file).real(), region, size, extend, at);
    }
    static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
        return Real(file).xShmLock(Of(file).real(), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* file) { Real(file).xShmBarrier(Of(file).real()); }
    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        return Real(file).xShmUnmap(Of(file).real(), deleteFlag);
    }
    static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** at) {
        // The real handle may have an older method table, and xFetch exists only from version 3
        // on. A null pointer with SQLITE_OK tells SQLite to fall back to xRead.
        if (Real(file).iVersion < 3) {
            *at = nullptr;
            return SQLITE_OK;
        }
        return Real(file).xFetch(Of(file).real(), offset, amount, at);
    }
    static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* at) {
        if (Real(file).iVersion < 3) return SQLITE_OK;
        return Real(file).xUnfetch(Of(file).real(), offset, at);
    }

    // The leading 3 is the table version, which tells SQLite that the shared memory and fetch
    // entries are present. The entries are matched by position, so their order must follow
    // sqlite3_io_methods.
    static constexpr sqlite3_io_methods kMethods = {3,
                                                    &Close,
                                                    &Read,
                                                    &Write,
                                                    &Truncate,
                                                    &Sync,
                                                    &FileSize,
                                                    &Lock,
                                                    &Unlock,
                                                    &CheckReservedLock,
                                                    &FileControl,
                                                    &SectorSize,
                                                    &DeviceCharacteristics,
                                                    &ShmMap,
                                                    &ShmLock,
                                                    &ShmBarrier,
                                                    &ShmUnmap,
                                                    &Fetch,
                                                    &Unfetch};

    sqlite3_vfs* _real;
    // A member rather than a local, because SQLite keeps the pointer from registration until it is
    // unregistered.
    sqlite3_vfs _vfs;
};

} // namespace engine::test
