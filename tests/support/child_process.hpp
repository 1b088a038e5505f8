#pragma once
// A program started by a test, its standard output and error captured to files, killed
// when the object goes unless it ended before.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zuv::testing {

class ChildProcess {
public:
    // Environment: the test's own, with these entries replaced or added.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& environment,
                 const std::filesystem::path& output_dir);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status once the program ended (128 + signal when killed), or nothing when it
    // still runs after the wait.
    std::optional<int> wait_for_exit(std::chrono::milliseconds limit);
    bool running();
    void kill_now(); // SIGKILL, then reaped

    std::string standard_output() const;
    std::string standard_error() const;
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    std::optional<int> status_;
    std::filesystem::path out_path_;
    std::filesystem::path err_path_;
};

// Polls until the condition holds or the limit passes.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit);

} // namespace zuv::testing
