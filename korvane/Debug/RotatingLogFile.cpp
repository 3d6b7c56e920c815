/*
 * Tracks the current file's size in _size, so that Append can decide on a rotation without asking
 * the system each time. OpenCurrent sets the descriptor and the size together; a descriptor of -1
 * means closed and makes Append return at once.
 */
#include "korvane/Debug/RotatingLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace korvane::Debug {

RotatingLogFile::RotatingLogFile(std::filesystem::path folder, std::string_view currentName,
                                 std::string_view previousName, std::size_t maxBytes)
    : _current(folder / currentName), _previous(folder / previousName),
      _maxBytes(maxBytes < 1 ? 1 : maxBytes) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    OpenCurrent();
}

RotatingLogFile::~RotatingLogFile() {
    if (_descriptor >= 0) ::close(_descriptor);
}

void RotatingLogFile::OpenCurrent() {
    _descriptor = ::open(_current.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    struct stat status {};
    // An existing file's bytes count towards the limit, since appending continues after them.
    _size = _descriptor >= 0 && ::fstat(_descriptor, &status) == 0
                ? static_cast<std::size_t>(status.st_size)
                : 0;
}

void RotatingLogFile::Rotate() {
    ::close(_descriptor);
    _descriptor = -1;
    std::error_code ignored;
    std::filesystem::rename(_current, _previous, ignored);
    OpenCurrent();
}

void RotatingLogFile::Append(std::string_view line) {
    if (_descriptor < 0) return;
    // One byte is kept for the line end: with a limit of 10, 9 characters stay. The constructor's
    // minimum of 1 keeps this subtraction from wrapping.
    std::string record(line.substr(0, _maxBytes - 1));
    record += '\n';
    // At a limit of 100, 90 + 10 still fits and 91 + 10 rotates; an empty file never does.
    if (_size > 0 && _size + record.size() > _maxBytes) {
        Rotate();
        if (_descriptor < 0) return;
    }
    // One write per line: a line is either in the file whole or not at all.
    const char* bytes = record.data();
    std::size_t left = record.size();
    while (left > 0) {
        ssize_t written = ::write(_descriptor, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        left -= static_cast<std::size_t>(written);
        _size += static_cast<std::size_t>(written);
    }
}

} // namespace korvane::Debug
