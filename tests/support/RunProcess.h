#pragma once
// Runs a program and collects its exit code and what it printed, for tests of whole executables.
// The program is found on PATH when its name has no slash.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

struct ProcessResult {
    int exitCode = -1; // -1 when the program did not exit by itself (a signal ended it)
    std::string out;
    std::string errors;
};

// Runs the program to its end.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments);

// A program running beside the test, for tests that act on it while it runs (send it a signal).
// Destroying it kills the program if it still runs.
class RunningProcess {
public:
    RunningProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    // Waits until its standard output holds `text`; false when the program ended or the time ran
    // out first.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);
    void Signal(int signal);
    // Waits for the end (killing the program once `timeout` has passed) and collects the result.
    ProcessResult Wait(std::chrono::milliseconds timeout = std::chrono::minutes(10));

private:
    bool Reap(bool block);

    pid_t _pid = -1;
    int _status = 0;
    std::filesystem::path _scratch;
};

} // namespace engine::test
