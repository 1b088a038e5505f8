#pragma once
// What runs before every overview load and install command: the recovery of an interrupted
// agent change and, once per process, the sweep of the program's own leftovers.

#include <atomic>
#include <chrono>
#include <expected>
#include <string>

#include "storage/workspace.hpp"

namespace zuv::installer {

class PendingChangeSettler {
public:
    // `started`: a moment no later than the process's first command; what the program left
    // before it belongs to a former process.
    explicit PendingChangeSettler(
        std::chrono::system_clock::time_point started = std::chrono::system_clock::now())
        : started_(started) {}

    // recover_pending_change's result. The first time a recovery leaves no journal behind,
    // sweep_leftovers removes the leftovers older than `started`.
    [[nodiscard]] std::expected<void, std::string> settle(storage::Workspace& workspace);

private:
    std::chrono::system_clock::time_point started_;
    std::atomic<bool> swept_{false};
};

} // namespace zuv::installer
