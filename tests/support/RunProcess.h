#pragma once
// Runs a program to its end and collects what it printed, for tests of whole executables.
#include <string>
#include <vector>

namespace engine::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments);

} // namespace engine::test
