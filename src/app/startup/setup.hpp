#pragma once
// The setup step: runs once after the shell made window "main"; builds the shared states and
// registers them with the shell. It comes in two halves so that the desktop shell can start the
// web process between them: the window, the folders and the instance lock on the window thread
// (before any web storage is touched), then the catalogue and the other states on any thread.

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
};

// What the first half hands to the second: the folders and the held instance lock.
struct LockedFolders {
    std::filesystem::path home;
    std::filesystem::path data_dir;
    platform::InstanceLock lock;
};

// The window thread's half: shapes window "main", finds the folders and takes the lock. A
// fatal step's error text; the shell ends the process with it.
[[nodiscard]] std::expected<LockedFolders, std::string>
setup_window_and_lock(shell::AppHandle& app, const SetupOptions& options);

// The rest, from the catalogue to the registered states; touches no window. A fatal step's
// error text; the lock is closed with it.
[[nodiscard]] std::expected<void, std::string>
setup_shared_states(shell::AppHandle& app, const SetupOptions& options, LockedFolders locked);

// Both halves in order on the calling thread.
[[nodiscard]] std::expected<void, std::string> setup(shell::AppHandle& app,
                                                     const SetupOptions& options);

} // namespace zuv::app
