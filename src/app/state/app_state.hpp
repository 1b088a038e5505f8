#pragma once
// The application state: built once by setup, never replaced. It holds only what belongs to
// the application as a whole; each subsystem's shared state is registered with the shell on
// its own (the catalogue's, the workspace slot, the folders, the peers, the opener), so that
// command bodies take the narrow states they use.

#include <filesystem>
#include <memory>
#include <optional>

#include "installer/commands/install_hooks.hpp"
#include "platform/instance_lock.hpp"

namespace zuv::app {

struct AppState {
    std::filesystem::path home;
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> diagnosticsDir; // always empty in this build
    platform::InstanceLock lockFile;                     // held only to keep the lock
    // The measurement hook and the reports worker's wake-up after an install.
    std::shared_ptr<installer::InstallHooks> installHooks =
        std::make_shared<installer::SharingOffHooks>();
};

} // namespace zuv::app
