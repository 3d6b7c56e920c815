/*
 * Wraps the file operations of the disk and reports failures as error codes, with zero meaning
 * success. Writing a new file with WriteSynced, renaming it over the old one and then syncing the
 * folder, in that order, makes a replacement that lasts. Callers reach the layer through
 * Current(), which a ScopedFileLayer redirects for its lifetime.
 */
#include "engine/platform/FileLayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

FileLayer*& InUse() {
    static FileLayer disk;
    static FileLayer* current = &disk;
    return current;
}

// Must be called right after the failing call, before another one overwrites errno. In a return
// statement it runs before the Descriptor's destructor closes the file.
std::error_code LastError() { return {errno, std::generic_category()}; }

// Closes the descriptor when the operation ends, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return _fd; }
    explicit operator bool() const { return _fd >= 0; }
    // A failing close can be the first report of a failed write (network and some local file
    // systems), so the writer checks it.
    std::error_code Close() {
        int fd = _fd;
        // Given up before closing, even if close fails, so that the destructor cannot close the
        // number again after it has been reused.
        _fd = -1;
        return ::close(fd) == 0 ? std::error_code{} : LastError();
    }

private:
    int _fd;
};

} // namespace

std::error_code FileLayer::WriteSynced(const std::filesystem::path& file, std::string_view bytes) {
    // O_TRUNC empties an existing file at once, so a failure further down can leave it empty or
    // partly written.
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd) return LastError();
    while (!bytes.empty()) {
        ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        // A write may take only part of the data: if 4 of 10 bytes went out, the loop continues
        // with the other 6.
        bytes.remove_prefix(std::size_t(written));
    }
    // Waits until the data has reached the device, since a successful write may only have filled
    // the system's cache.
    if (::fsync(fd.get()) != 0) return LastError();
    return fd.Close();
}

std::error_code FileLayer::Rename(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
}

std::error_code FileLayer::SyncFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return LastError();
    // Some file systems cannot sync a folder and say so with EINVAL; there is nothing more to do.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return LastError();
    return {};
}

std::error_code FileLayer::MakeFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error;
}

std::error_code FileLayer::Remove(const std::filesystem::path& file) {
    std::error_code error;
    // A file that does not exist is no error here, so removing it twice succeeds.
    std::filesystem::remove(file, error);
    return error;
}

std::error_code FileLayer::Size(const std::filesystem::path& file, std::uintmax_t& size) {
    std::error_code error;
    // On failure size receives the largest uintmax_t value, so check the error before using it.
    size = std::filesystem::file_size(file, error);
    return error;
}

std::error_code FileLayer::Read(const std::filesystem::path& file, std::vector<std::byte>& bytes) {
    // Old content goes even if opening fails; after a read error the vector holds what arrived
    // before it.
    bytes.clear();
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return LastError();
    std::byte buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        if (got == 0) return {};
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

FileLayer& FileLayer::Current() { return *InUse(); }

// Only the pointer is stored, so the layer must outlive this object. Nested scopes have to end in
// reverse order for each to restore the right one.
ScopedFileLayer::ScopedFileLayer(FileLayer& layer) : _previous(InUse()) { InUse() = &layer; }

ScopedFileLayer::~ScopedFileLayer() { InUse() = _previous; }

} // namespace engine
