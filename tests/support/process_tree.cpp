/*
 * Scans /proc for a process's direct children and tells ended processes from running ones. One
 * parser takes the state, parent and start time from a stat line; the child list and the ended
 * check both build on it, and the web process list filters the children by name and state. Each
 * answer is a snapshot, since processes may start or end between two reads.
 */
#include "support/process_tree.hpp"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace zuv::testing {
namespace {

// The fields of /proc/<pid>/stat after the command's closing parenthesis that are needed here.
struct ProcessState {
    char state = '?';
    int parent = 0;
    unsigned long long started = 0; // clock ticks after boot
};

std::optional<ProcessState> process_state(int pid) {
    std::ifstream in(std::filesystem::path("/proc") / std::to_string(pid) / "stat");
    std::string line;
    if (!std::getline(in, line)) {
        return std::nullopt;
    }
    // The command's name may itself hold spaces and parentheses, so fields are counted from the
    // last ')'.
    const std::size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(name_end + 1));
    ProcessState state;
    fields >> state.state >> state.parent;
    // Fields 5 to 21 of the line, then the start time.
    std::string skipped;
    // State and parent were fields 3 and 4; skipping seventeen more brings the stream to field 22.
    for (int field = 5; field <= 21 && fields; ++field) {
        fields >> skipped;
    }
    fields >> state.started;
    // A line that ran short leaves the stream failed, so a half-read state is not returned.
    return fields ? std::optional<ProcessState>(state) : std::nullopt;
}

} // namespace

std::vector<int> children_of(int parent) {
    std::vector<std::pair<unsigned long long, int>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // /proc also holds entries that are no processes, such as "meminfo", on which stoi would
        // throw.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const int pid = std::stoi(name);
        const std::optional<ProcessState> state = process_state(pid);
        if (state && state->parent == parent) {
            found.emplace_back(state->started, pid);
        }
    }
    // Pairs sort by start time first; children started in the same clock tick fall back to pid
    // order.
    std::ranges::sort(found);
    std::vector<int> children;
    for (const auto& [started, pid] : found) {
        children.push_back(pid);
    }
    return children;
}

std::string process_name(int pid) {
    std::ifstream in(std::filesystem::path("/proc") / std::to_string(pid) / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

bool process_ended(int pid) {
    const std::optional<ProcessState> state = process_state(pid);
    // A stat line that cannot be read or parsed counts as ended too.
    return !state || state->state == 'Z' || state->state == 'X';
}

std::vector<int> web_processes_of(int program) {
    std::vector<int> found;
    for (const int child : children_of(program)) {
        // "WebKitWebProcess", cut to the kernel's 15 bytes.
        if (process_name(child) == "WebKitWebProces" && !process_ended(child)) {
            found.push_back(child);
        }
    }
    return found;
}

} // namespace zuv::testing
