#pragma once
// Runs a command line through the shell and collects what it prints (stdout and stderr) and its status.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testing_support {

struct ProcessRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string output;
};

ProcessRun run_process(const std::string& command_line);

// A command line running in the background while the test goes on; what it prints goes to a file.
// Destroying it before wait() kills it.
class BackgroundProcess {
public:
    BackgroundProcess(const std::string& command_line, const std::filesystem::path& output_file);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // The process id of the command itself (the shell execs it).
    pid_t pid() const { return _pid; }
    // Waits for it to end; its run as run_process gives one.
    ProcessRun wait();

private:
    pid_t _pid = -1;
    std::filesystem::path _output_file;
};

}  // namespace testing_support
