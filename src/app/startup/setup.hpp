#pragma once
// The setup step: runs once after the shell made window "main"; builds the shared states and
// registers them with the shell. It comes in parts so that the desktop shell can start the web
// process beside them: the folders and the instance lock first (before any web storage is
// touched), the window's shape on the window thread, and the catalogue and the other states on
// any thread.

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/package_kind.hpp"
#include "config/peer_config.hpp"
#include "platform/instance_lock.hpp"
#include "platform/system_opener.hpp"
#include "reports/worker.hpp"
#include "shell/app_handle.hpp"

namespace zuv::app {

struct SetupOptions {
    std::optional<std::filesystem::path> home;     // else the user's home folder
    std::optional<std::filesystem::path> data_dir; // else the platform's data folder
    config::PeerConfig peers = config::build_peer_config();
    std::shared_ptr<platform::SystemOpener> opener = nullptr; // else the system's default handler
    // How this copy is packaged; else the build's kind (a test build: the environment's).
    std::optional<config::PackageKind> packageKind = std::nullopt;
    // The key of release signatures; else the build's (a test build: the environment's).
    std::optional<std::string> updatePublicKey = std::nullopt;
    // The program's command line, its name first: an update starts the new program with it.
    std::vector<std::string> arguments = {};
    // How the reports worker runs; none: no worker, for tests of the commands and hooks alone
    // that must not see a background pass change the measurement files.
    std::optional<reports::WorkerOptions> reportsWorker{std::in_place};
};

// What the first half hands to the second: the folders and the held instance lock.
struct LockedFolders {
    std::filesystem::path home;
    std::filesystem::path data_dir;
    platform::InstanceLock lock;
};

// Shapes window "main", when there is one: its place in its work area, the rounded region where
// the system has no rounded corners and the maximize handler. Window thread; cannot fail.
void shape_main_window_of(shell::AppHandle& app);

// Finds the home and data folders and takes the instance lock. A fatal step's error text; the
// shell ends the process with it.
[[nodiscard]] std::expected<LockedFolders, std::string>
take_folders_and_lock(const SetupOptions& options);

// The rest, from the catalogue to the registered states; touches no window. A fatal step's
// error text; the lock is closed with it.
[[nodiscard]] std::expected<void, std::string>
setup_shared_states(shell::AppHandle& app, const SetupOptions& options, LockedFolders locked);

// All of it in order on the calling thread: the window, the folders and lock, the rest.
[[nodiscard]] std::expected<void, std::string> setup(shell::AppHandle& app,
                                                     const SetupOptions& options);

} // namespace zuv::app
