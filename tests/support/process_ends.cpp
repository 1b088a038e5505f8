/*
 * Asks the kernel about a process by its number, then polls that answer for a list of processes.
 */
#include "support/process_ends.hpp"

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/child_process.hpp"

namespace zuv::testing {

bool process_gone(int pid) {
    // Signal 0 delivers nothing, and a zombie still passes this check, so its state is read next.
    if (::kill(pid, 0) != 0) {
        return true;
    }
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string stat = text.str();
    // Searching from the end copes with a name that holds a parenthesis: "7 (a) b) Z 1" gives Z.
    const auto state = stat.rfind(") ");
    return state == std::string::npos || stat[state + 2] == 'Z' || stat[state + 2] == 'X';
}

void expect_processes_end(const std::vector<int>& pids, std::chrono::milliseconds limit) {
    for (const int pid : pids) {
        // The limit starts anew for each process.
        const bool gone = eventually([pid] { return process_gone(pid); }, limit);
        EXPECT_TRUE(gone) << "process " << pid << " still runs";
        if (!gone) {
            ::kill(pid, SIGKILL);
        }
    }
}

} // namespace zuv::testing
