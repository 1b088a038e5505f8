// Starting the start-up pruning thread.

#include "installer/backups/prune_thread.hpp"

#include <ctime>
#include <iostream>
#include <system_error>
#include <thread>

#include "installer/backups/prune_backups.hpp"

namespace zuv::installer {

// std::thread's constructor throws std::system_error when the system can start no more threads;
// nothing else is caught here.
void prune_backups_thread(const std::filesystem::path& data_dir) {
    try {
        // Captured by value: the detached thread can outlive the caller's `data_dir`. The clock is
        // read on the new thread, as pruning begins.
        std::thread([data_dir] { prune_config_backups(data_dir, std::time(nullptr)); }).detach();
    } catch (const std::system_error& error) {
        std::cerr << "ZUV skills could not start pruning old config backups: " << error.what()
                  << "\n";
    }
}

} // namespace zuv::installer
