#pragma once
// The one pruning of the backups folder at start-up, on a thread of its own so that the window
// does not wait for it.

#include <filesystem>

namespace zuv::installer {

// Starts prune_config_backups(data_dir, now) on a detached thread, never joined: it holds no
// lock and ends on its own. A thread that cannot be started is reported on standard error.
void prune_backups_thread(const std::filesystem::path& data_dir);

} // namespace zuv::installer
