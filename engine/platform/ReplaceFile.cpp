/*
 * Runs the write, the rename and the folder sync in that order through one layer, and ends at the
 * first of the first two steps that fails.
 */
#include "engine/platform/ReplaceFile.h"

#include "engine/platform/FileLayer.h"

namespace engine {

ReplaceFileResult ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    FileLayer& files = FileLayer::Current();
    ReplaceFileResult result;
    result.temporary = file;
    // Appended to the whole name, so "a.json" becomes "a.json.writing" in the same folder, which
    // the atomic rename needs.
    result.temporary += ReplaceFileResult::TEMPORARY_SUFFIX;
    auto fail = [&](ReplaceFileResult::Failure failure, std::error_code error) {
        // The error of this removal is dropped, so the result still tells why the write or rename
        // failed.
        files.Remove(result.temporary);
        result.failure = failure;
        result.detail = error.message();
        return result;
    };
    if (std::error_code error = files.WriteSynced(result.temporary, bytes))
        return fail(ReplaceFileResult::Failure::Write, error);
    if (std::error_code error = files.Rename(result.temporary, file))
        return fail(ReplaceFileResult::Failure::Rename, error);
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The new content is already in place, so failure stays None and the result still converts to
    // true.
    if (std::error_code error = files.SyncFolder(folder)) {
        result.folderSynced = false;
        result.detail = error.message();
    }
    return result;
}

} // namespace engine
