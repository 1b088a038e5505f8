/*
 * Runs recovery and then, once per settler, the sweep of leftovers. A journal still on disk may
 * name a staging or removal folder that the sweep would delete, so the sweep waits until the file
 * is gone.
 */
#include "installer/journal/pending_change_settler.hpp"

#include "installer/journal/leftover_sweep.hpp"
#include "installer/journal/pending_change.hpp"
#include "installer/journal/recovery.hpp"
#include "platform/entry_info.hpp"

namespace zuv::installer {

std::expected<void, std::string> PendingChangeSettler::settle(storage::Workspace& workspace) {
    auto recovered = recover_pending_change(workspace);
    if (swept_.load()) {
        return recovered;
    }
    auto journal = platform::entry_info(pending_change_path(workspace.dataDir));
    // Only a definite "no such file" starts the sweep; another lookup error leaves it for a later
    // call.
    if (!journal && journal.error() == std::errc::no_such_file_or_directory) {
        // Set before sweeping, so failures in the sweep do not cause a second one.
        swept_.store(true);
        sweep_leftovers(workspace.home, workspace.dataDir, started_);
    }
    return recovered;
}

} // namespace zuv::installer
