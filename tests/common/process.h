#pragma once
// Runs a command line through the shell and collects what it prints (stdout and stderr) and its status.
#include <string>

namespace testing_support {

struct ProcessRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string output;
};

ProcessRun run_process(const std::string& command_line);

}  // namespace testing_support
