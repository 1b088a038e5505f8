#pragma once
// The application state: built once by setup, never replaced. It holds only what belongs to
// the application as a whole; each subsystem's shared state is registered with the shell on
// its own (the catalogue's, the workspace slot, the folders, the peers, the opener), so that
// command bodies take the narrow states they use.

#include <filesystem>
#include <optional>

#include "platform/instance_lock.hpp"

namespace zuv::app {

struct AppState {
    std::filesystem::path home;
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> diagnosticsDir; // always empty in this build
    platform::InstanceLock lockFile;                     // held only to keep the lock
};

} // namespace zuv::app
