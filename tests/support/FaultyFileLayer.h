#pragma once
// A file layer for tests: it does the real work, records every call in order, and makes chosen
// operations fail with a chosen error on paths that end with a chosen text ("" for every path),
// until the faults are cleared. A write can fail in three places, as a disk does: before a byte
// is written (Open), halfway (Write: a full disk), or after every byte is written when syncing
// them (SyncFile).
//
//   FaultyFileLayer disk(FaultyFileLayer::Operation::Rename, "First.save", std::errc::io_error);
//   engine::ScopedFileLayer scope(disk);
//   ...
//   disk.faults.clear(); // the fault is gone
#include "engine/platform/FileLayer.h"

#include <string>
#include <vector>

namespace engine::test {

class FaultyFileLayer : public FileLayer {
public:
    enum class Operation {
        Open,
        Write,
        SyncFile,
        Rename,
        SyncFolder,
        MakeFolders,
        Remove,
        Size,
        Read
    };
    struct Fault {
        Operation operation;
        std::string pathEnd;
        std::error_code error;
    };

    FaultyFileLayer() = default;
    FaultyFileLayer(Operation failingOperation, std::string failingPathEnd, std::errc failure) {
        Fail(failingOperation, std::move(failingPathEnd), failure);
    }

    FaultyFileLayer& Fail(Operation operation, std::string pathEnd, std::errc failure) {
        faults.push_back({operation, std::move(pathEnd), std::make_error_code(failure)});
        return *this;
    }
    // A folder (or a whole disk, with "") that can be read but not written: nothing can be made,
    // replaced or removed there.
    FaultyFileLayer& FailWritesBelow(const std::string& pathEnd, std::errc failure) {
        for (Operation operation :
             {Operation::Open, Operation::Rename, Operation::MakeFolders, Operation::Remove})
            Fail(operation, pathEnd, failure);
        return *this;
    }

    std::vector<Fault> faults;
    // "<operation> <path>" per call ("Rename" records its source), in call order.
    std::vector<std::string> calls;

    std::error_code WriteSynced(const std::filesystem::path& file,
                                std::string_view bytes) override {
        calls.push_back("WriteSynced " + file.string());
        if (auto error = Failure(Operation::Open, file)) return error;
        if (auto error = Failure(Operation::Write, file)) {
            FileLayer::WriteSynced(file, bytes.substr(0, bytes.size() / 2));
            return error;
        }
        if (auto error = Failure(Operation::SyncFile, file)) {
            FileLayer::WriteSynced(file, bytes);
            return error;
        }
        return FileLayer::WriteSynced(file, bytes);
    }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        calls.push_back("Rename " + from.string());
        if (auto error = Failure(Operation::Rename, from)) return error;
        return FileLayer::Rename(from, to);
    }
    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        calls.push_back("SyncFolder " + folder.string());
        if (auto error = Failure(Operation::SyncFolder, folder)) return error;
        return FileLayer::SyncFolder(folder);
    }
    std::error_code MakeFolders(const std::filesystem::path& folder) override {
        calls.push_back("MakeFolders " + folder.string());
        // Only a folder that is not there yet needs writing to its parent.
        std::error_code ignored;
        if (!std::filesystem::is_directory(folder, ignored))
            if (auto error = Failure(Operation::MakeFolders, folder)) return error;
        return FileLayer::MakeFolders(folder);
    }
    std::error_code Remove(const std::filesystem::path& file) override {
        calls.push_back("Remove " + file.string());
        if (auto error = Failure(Operation::Remove, file)) return error;
        return FileLayer::Remove(file);
    }
    std::error_code Size(const std::filesystem::path& file, std::uintmax_t& size) override {
        calls.push_back("Size " + file.string());
        if (auto error = Failure(Operation::Size, file)) return error;
        return FileLayer::Size(file, size);
    }
    std::error_code Read(const std::filesystem::path& file,
                         std::vector<std::byte>& bytes) override {
        calls.push_back("Read " + file.string());
        if (auto error = Failure(Operation::Read, file)) return error;
        return FileLayer::Read(file, bytes);
    }

private:
    std::error_code Failure(Operation operation, const std::filesystem::path& path) const {
        for (const Fault& fault : faults)
            if (fault.operation == operation && path.string().ends_with(fault.pathEnd))
                return fault.error;
        return {};
    }
};

} // namespace engine::test
