/*
 * Compiles the C# peer when its outputs are out of date and then runs it as a child process for
 * each read or write. Build finds the tools, takes a lock in the build folder and goes through the
 * target table in order, comparing file times before it calls the compiler. Write and Read use the
 * runtime and program paths that Build stores, so Build must have succeeded first. Failures come
 * back as text or as an exit code, not as exceptions of this code's own.
 */
#include "tests/interop/MonoPeer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace engine::nrbf::test {
namespace {

namespace fs = std::filesystem;

// Makes one shell word of any text. A single quote cannot be escaped inside single quotes, so the
// quoting is closed, an escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the command through the shell and waits for it. If the pipe cannot be opened, the result
// keeps its defaults, exit code -1 and no output.
ProcessResult Run(const std::vector<std::string>& arguments) {
    std::string command;
    for (const std::string& argument : arguments) command += Quote(argument) + " ";
    command += "2>&1";
    ProcessResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    // Reads to the end before pclose, so a child with much output is not left blocked on a full
    // pipe or cut off.
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    // The wait status packs more than the exit code; a shell that did not exit normally is
    // reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Tries the PATH folders from left to right and returns the first executable match, or an empty
// path if there is none. An unset PATH counts as empty.
fs::path FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream directories(path ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');) {
        const fs::path candidate = fs::path(directory) / name;
        if (!directory.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Holds an exclusive lock on a file for as long as it lives.
class FileLock {
public:
    explicit FileLock(const fs::path& path) : _fd(::open(path.c_str(), O_CREAT | O_RDWR, 0644)) {
        // Blocks until other holders let go; closing the descriptor in the destructor releases the
        // lock.
        if (_fd >= 0) ::flock(_fd, LOCK_EX);
    }
    ~FileLock() {
        if (_fd >= 0) ::close(_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int _fd;
};

// File names only: sources are looked up in the source folder, outputs and references in the build
// folder.
struct Target {
    std::string output;
    std::vector<std::string> sources;
    std::vector<std::string> references;
};

// The order matters: NrbfPeer.exe references the three libraries, so they have to be built before
// it.
const std::array<Target, 4> kTargets = {{
    {"korvane.Saving.Runtime.dll", {"SavingRuntime.cs"}, {}},
    {"korvane.MVVM.Runtime.dll", {"MvvmRuntime.cs"}, {}},
    {"engine.dll", {"Engine.cs"}, {}},
    {"NrbfPeer.exe",
     {"NrbfPeer.cs"},
     {"korvane.Saving.Runtime.dll", "korvane.MVVM.Runtime.dll", "engine.dll"}},
}};

// A missing output or an unreadable input time means a rebuild. Equal times count as up to date;
// only a strictly newer input forces a build.
bool UpToDate(const fs::path& output, const std::vector<fs::path>& inputs) {
    std::error_code error;
    const auto built = fs::last_write_time(output, error);
    if (error) return false;
    for (const fs::path& input : inputs)
        if (fs::last_write_time(input, error) > built || error) return false;
    return true;
}

} // namespace

std::string MonoPeer::Build(const fs::path& sourceDir, const fs::path& buildDir) {
    const fs::path mcs = FindProgram("mcs");
    _mono = FindProgram("mono");
    if (mcs.empty() || _mono.empty())
        return "The interop tests need Mono's C# compiler and runtime (mcs and mono on PATH); "
               "install the Debian "
               "packages mono-mcs and mono-runtime (scripts/bootstrap.sh does).";
    std::error_code error;
    fs::create_directories(buildDir, error);
    if (error) return "Cannot create " + buildDir.string() + ": " + error.message();
    // The lock file lives in the build folder, so the folder is created first. The lock is held
    // until Build returns, so a waiting process finds the finished outputs and skips them.
    FileLock lock(buildDir / "build.lock");
    for (const Target& target : kTargets) {
        const fs::path output = buildDir / target.output;
        std::vector<fs::path> inputs;
        for (const std::string& source : target.sources) inputs.push_back(sourceDir / source);
        // References count as inputs as well, so a rebuilt library makes the program that uses it
        // out of date.
        for (const std::string& reference : target.references)
            inputs.push_back(buildDir / reference);
        if (UpToDate(output, inputs)) continue;
        std::vector<std::string> command = {mcs.string(), "-nologo", "-warnaserror+",
                                            target.output.ends_with(".dll") ? "-target:library"
                                                                            : "-target:exe",
                                            "-out:" + output.string()};
        for (const std::string& reference : target.references)
            command.push_back("-r:" + (buildDir / reference).string());
        for (const fs::path& source : inputs)
            if (source.extension() == ".cs") command.push_back(source.string());
        const ProcessResult result = Run(command);
        if (result.exitCode != 0) {
            // Removes whatever the failed compile left, so that the next run does not take it for
            // an up-to-date build.
            fs::remove(output, error);
            return "mcs failed to build " + target.output + ":\n" + result.output;
        }
    }
    _exe = buildDir / "NrbfPeer.exe";
    return {};
}

ProcessResult MonoPeer::Write(const std::string& caseName, const fs::path& file) const {
    return Run({_mono.string(), _exe.string(), "write", caseName, file.string()});
}

ProcessResult MonoPeer::Read(const fs::path& file) const {
    return Run({_mono.string(), _exe.string(), "read", file.string()});
}

} // namespace engine::nrbf::test
