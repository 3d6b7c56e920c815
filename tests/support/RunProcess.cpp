/*
 * Starts a program with its output and errors sent to two files in a scratch folder, then polls
 * for its end. Files instead of pipes mean that the child never blocks on a full pipe while the
 * test is not reading. Reap is the one place that collects the exit status, and the other methods
 * rely on the _pid it resets.
 */
#include "tests/support/RunProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace engine::test {

namespace {
// A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// One scratch folder per started program, so that several may run at once.
std::filesystem::path FreshScratch() {
    static int started = 0;
    // The process id keeps parallel test programs apart and the counter keeps starts within one
    // apart, as in "korvane-process-4242-1" and "korvane-process-4242-2".
    auto scratch =
        std::filesystem::temp_directory_path() /
        ("korvane-process-" + std::to_string(::getpid()) + "-" + std::to_string(++started));
    // Process ids are reused, so an earlier run may have left a folder of this name.
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    return scratch;
}
} // namespace

RunningProcess::RunningProcess(const std::string& program,
                               const std::vector<std::string>& arguments)
    : _scratch(FreshScratch()) {
    const std::string out = (_scratch / "out").string(), err = (_scratch / "err").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list must end with a null pointer.
    argv.push_back(nullptr);
    // The error is the return value, with 0 for success.
    const int failed = posix_spawnp(&_pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) {
        _pid = -1;
        throw std::runtime_error("cannot start " + program);
    }
}

RunningProcess::~RunningProcess() {
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        // Waiting after the kill keeps the child from staying behind as a zombie.
        Reap(true);
    }
    std::error_code ignored;
    std::filesystem::remove_all(_scratch, ignored);
}

// Returns true once the program has ended and been collected. Without blocking, waitpid gives 0
// while it still runs, hence false. Resetting _pid keeps a later Signal or the destructor from
// hitting an unrelated process that got the same id.
bool RunningProcess::Reap(bool block) {
    if (_pid <= 0) return true;
    if (::waitpid(_pid, &_status, block ? 0 : WNOHANG) != _pid) return false;
    _pid = -1;
    return true;
}

bool RunningProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The whole file is read again each round, so text that arrives in pieces is still found.
        if (ReadAll(_scratch / "out").find(text) != std::string::npos) return true;
        if (Reap(false) || std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void RunningProcess::Signal(int signal) {
    if (_pid > 0) ::kill(_pid, signal);
}

ProcessResult RunningProcess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(_pid, SIGKILL);
            Reap(true);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ProcessResult result;
    // A program killed by a signal, including the SIGKILL after the timeout, gives -1.
    result.exitCode = WIFEXITED(_status) ? WEXITSTATUS(_status) : -1;
    result.out = ReadAll(_scratch / "out");
    result.errors = ReadAll(_scratch / "err");
    return result;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments) {
    // The temporary lives until the result is built, and its destructor then deletes the output
    // files.
    return RunningProcess(program, arguments).Wait();
}

} // namespace engine::test
