#pragma once
// The file operations that saving goes through, as one replaceable layer: a test puts in a layer
// whose operation fails (a full disk, a refused read) and checks what such a failure leaves
// behind. Every operation answers an error code, empty on success, and never throws. Main thread
// only, like the saves that use it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Creates or truncates the file, writes every byte and syncs them to the disk before closing,
    // so the bytes are there after a power cut.
    virtual std::error_code WriteSynced(const std::filesystem::path& file, std::string_view bytes);
    // Replaces `to` atomically when both are in one folder.
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to);
    // Syncs a folder's entries, so a rename inside it survives a power cut.
    virtual std::error_code SyncFolder(const std::filesystem::path& folder);
    // Makes the folder and the folders above it that are missing; an existing folder is no error.
    virtual std::error_code MakeFolders(const std::filesystem::path& folder);
    // A missing file is no error.
    virtual std::error_code Remove(const std::filesystem::path& file);
    virtual std::error_code Size(const std::filesystem::path& file, std::uintmax_t& size);
    virtual std::error_code Read(const std::filesystem::path& file, std::vector<std::byte>& bytes);

    // The layer in use: the real disk unless a ScopedFileLayer has put another one in place.
    static FileLayer& Current();
};

// Puts a layer in place for its own lifetime, then brings the previous one back. The layer must
// outlive the scope.
class ScopedFileLayer {
public:
    explicit ScopedFileLayer(FileLayer& layer);
    ~ScopedFileLayer();
    ScopedFileLayer(const ScopedFileLayer&) = delete;
    ScopedFileLayer& operator=(const ScopedFileLayer&) = delete;

private:
    FileLayer* _previous;
};

} // namespace engine
