#pragma once
// A file layer for tests: it does the real work, records every call in order, and makes one
// chosen operation fail with a chosen error on paths that end with a chosen text. A failing write
// writes half its bytes first, as a full disk would, so a test sees what is left behind.
//
//   FaultyFileLayer disk(FaultyFileLayer::Operation::Rename, "First.save", std::errc::io_error);
//   engine::ScopedFileLayer scope(disk);
#include "engine/platform/FileLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::test {

class FaultyFileLayer : public FileLayer {
public:
    enum class Operation { WriteSynced, Rename, SyncFolder, Size, Read };

    FaultyFileLayer() = default;
    FaultyFileLayer(Operation failingOperation, std::string failingPathEnd, std::errc failure)
        : failing(failingOperation), pathEnd(std::move(failingPathEnd)),
          error(std::make_error_code(failure)) {}

    std::optional<Operation> failing;
    std::string pathEnd;
    std::error_code error = std::make_error_code(std::errc::io_error);
    // "<operation> <path>" per call ("Rename" records its source), in call order.
    std::vector<std::string> calls;

    std::error_code WriteSynced(const std::filesystem::path& file,
                                std::string_view bytes) override {
        if (Fails(Operation::WriteSynced, "WriteSynced", file)) {
            FileLayer::WriteSynced(file, bytes.substr(0, bytes.size() / 2));
            return error;
        }
        return FileLayer::WriteSynced(file, bytes);
    }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        return Fails(Operation::Rename, "Rename", from) ? error : FileLayer::Rename(from, to);
    }
    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        return Fails(Operation::SyncFolder, "SyncFolder", folder) ? error
                                                                  : FileLayer::SyncFolder(folder);
    }
    std::error_code Size(const std::filesystem::path& file, std::uintmax_t& size) override {
        return Fails(Operation::Size, "Size", file) ? error : FileLayer::Size(file, size);
    }
    std::error_code Read(const std::filesystem::path& file,
                         std::vector<std::byte>& bytes) override {
        return Fails(Operation::Read, "Read", file) ? error : FileLayer::Read(file, bytes);
    }

private:
    bool Fails(Operation operation, const char* name, const std::filesystem::path& path) {
        calls.push_back(std::string(name) + " " + path.string());
        return failing == operation && path.string().ends_with(pathEnd);
    }
};

} // namespace engine::test
