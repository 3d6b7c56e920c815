#pragma once
// A text file that takes one line at a time and keeps at most two files in its folder: the
// current one and the one before it. Each line goes to the disk in a single write as soon as it
// is appended, so a process that dies leaves every line up to the last complete one. When a line
// would take the current file past the limit, the current file becomes the previous one (the
// older previous file is dropped) and the line starts a new current file; a line is never split
// between the two. A line longer than the limit is cut to fit.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace korvane::Debug {

class RotatingLogFile {
public:
    // Appends to an existing current file, so the lines of a run that crashed stay in front of
    // the next run's. The folder is created if needed. A file that cannot be opened leaves the
    // log closed: the game goes on without it.
    RotatingLogFile(std::filesystem::path folder, std::string_view currentName,
                    std::string_view previousName, std::size_t maxBytes);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;

    // The line without its end; a line break inside it is kept as written.
    void Append(std::string_view line);

    bool IsOpen() const { return _descriptor >= 0; }
    const std::filesystem::path& CurrentPath() const { return _current; }
    const std::filesystem::path& PreviousPath() const { return _previous; }

private:
    void OpenCurrent();
    void Rotate();

    std::filesystem::path _current;
    std::filesystem::path _previous;
    std::size_t _maxBytes;
    std::size_t _size = 0;
    int _descriptor = -1;
};

} // namespace korvane::Debug
