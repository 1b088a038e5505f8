/*
 * Starts a program with posix_spawn, sends its output to two files, and keeps track of its end by
 * polling waitpid. The exit status is stored once, and a stored status means the process has been
 * reaped, so the waiting, killing and destroying paths look at it before they touch the pid.
 * Output is read from the files on request, also while the program still runs. A separate helper
 * polls any condition in the same way, with a limit on the steady clock.
 */
#include "support/child_process.hpp"

#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zuv::testing {
namespace {

std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A normal exit gives its own code; death by signal gives 128 plus the signal, so SIGKILL (9)
// reads as 137.
int decode_status(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return 128 + WTERMSIG(status);
}

} // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& environment,
                           const std::filesystem::path& output_dir) {
    // The pid and this object's address keep the file names apart between test processes and
    // between objects alive at the same time.
    const std::string stem = program.filename().string() + "-" + std::to_string(getpid()) + "-" +
                             std::to_string(reinterpret_cast<std::uintptr_t>(this));
    out_path_ = output_dir / (stem + ".out");
    err_path_ = output_dir / (stem + ".err");

    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Splits at the first '=' only: "A=b=c" gives key "A" and value "b=c". An entry without
        // '=' is dropped.
        const size_t equals = text.find('=');
        if (equals != std::string::npos) {
            merged[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [key, value] : environment) {
        merged[key] = value;
    }
    std::vector<std::string> env_texts;
    for (const auto& [key, value] : merged) {
        env_texts.push_back(key + "=" + value);
    }
    // Pointers are taken only once env_texts is complete, since a growing vector moves its strings
    // and would leave earlier pointers dangling.
    std::vector<char*> env_pointers;
    for (std::string& text : env_texts) {
        env_pointers.push_back(text.data());
    }
    env_pointers.push_back(nullptr);

    std::vector<std::string> argv_texts = {program.string()};
    argv_texts.insert(argv_texts.end(), args.begin(), args.end());
    std::vector<char*> argv_pointers;
    for (std::string& text : argv_texts) {
        argv_pointers.push_back(text.data());
    }
    argv_pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const int code = posix_spawn(&pid_, argv_pointers[0], &actions, nullptr, argv_pointers.data(),
                                 env_pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error code rather than setting errno.
    if (code != 0) {
        throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(code));
    }
}

ChildProcess::~ChildProcess() {
    if (!status_) {
        kill_now();
    }
}

std::optional<int> ChildProcess::wait_for_exit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!status_) {
        int status = 0;
        // WNOHANG returns 0 while the child runs. Asking before the deadline check lets a limit of
        // 0 still notice an ended child, which running() relies on.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = decode_status(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

bool ChildProcess::running() {
    return !wait_for_exit(std::chrono::milliseconds(0));
}

void ChildProcess::kill_now() {
    // A reaped pid may already belong to another process, so no signal is sent once the status is
    // known.
    if (status_) {
        return;
    }
    ::kill(pid_, SIGKILL);
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_) {
        status_ = decode_status(status);
    }
}

std::string ChildProcess::standard_output() const {
    return read_all(out_path_);
}
std::string ChildProcess::standard_error() const {
    return read_all(err_path_);
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last try after the limit, so a condition met during the final sleep counts, and a zero
    // limit still tests once.
    return condition();
}

} // namespace zuv::testing
