#pragma once
// The application state: built once by setup, never replaced. It holds only what belongs to
// the application as a whole; each subsystem's shared state is registered with the shell on
// its own (the catalogue's, the workspace slot, the folders, the diagnostics folder, the
// peers, the opener), so that command bodies take the narrow states they use. The install
// hooks are registered on their own too, as this state's member.

#include <filesystem>
#include <memory>

#include "installer/commands/install_hooks.hpp"
#include "platform/instance_lock.hpp"

namespace zuv::app {

struct AppState {
    std::filesystem::path home;
    std::filesystem::path dataDir;
    platform::InstanceLock lockFile; // held only to keep the lock
    // The measurement hook and the reports worker's wake-up after an install.
    installer::CurrentInstallHooks installHooks = std::make_shared<installer::SharingOffHooks>();
};

} // namespace zuv::app
