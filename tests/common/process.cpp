#include "common/process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace testing_support {

ProcessRun run_process(const std::string& command_line) {
    const std::string command = command_line + " 2>&1";
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

BackgroundProcess::BackgroundProcess(const std::string& command_line, const std::filesystem::path& output_file)
    : _output_file(output_file) {
    const std::string command = "exec " + command_line + " >'" + output_file.string() + "' 2>&1";
    _pid = ::fork();
    if (_pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

BackgroundProcess::~BackgroundProcess() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
}

ProcessRun BackgroundProcess::wait() {
    ProcessRun run;
    if (_pid <= 0) return run;
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(_output_file);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace testing_support
