#pragma once
// Replaces a file's contents so that a failure at any point, a kill or a power cut leaves the old
// file whole: the bytes go to a file beside it (its name + TEMPORARY_SUFFIX) and are synced to the
// disk, the temporary is renamed over the file, and the folder is synced so the rename lasts. The
// temporary is removed again when writing or renaming fails. All file access goes through
// FileLayer::Current().
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct ReplaceFileResult {
    static constexpr const char* TEMPORARY_SUFFIX = ".writing";

    enum class Failure { None, Write, Rename };
    Failure failure = Failure::None;
    std::filesystem::path temporary;
    std::string detail; // why the failing step failed (or why the folder could not be synced)
    // False when the file was replaced but its folder could not be synced: the new content is in
    // place, and only a power cut soon after could still bring the old one back.
    bool folderSynced = true;

    explicit operator bool() const { return failure == Failure::None; }
};

ReplaceFileResult ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace engine
