#pragma once
// The application state every command receives: built once by setup, never replaced.
// What changes lives behind the locks inside it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "storage/workspace.hpp"
#include "catalog/catalog.hpp"
#include "platform/instance_lock.hpp"
#include "platform/system_opener.hpp"

namespace zuv::catalog {
class LiveCatalog;
} // namespace zuv::catalog

namespace zuv::app {

// The folders and shared handles copied into the reports worker and the install and
// remove commands.
struct WorkerContext {
    std::filesystem::path home;
    std::filesystem::path dataDir;
    std::shared_ptr<const catalog::Catalog> catalog;
    std::shared_ptr<catalog::LiveCatalog> liveCatalog;
};

struct AppState {
    std::filesystem::path home;
    std::filesystem::path dataDir;
    WorkerContext worker;
    std::optional<std::filesystem::path> diagnosticsDir; // always empty in this build
    std::shared_ptr<const catalog::Catalog> catalog;     // completed by setup, read-only
    std::shared_ptr<catalog::LiveCatalog> liveCatalog;   // guards itself
    // Empty until `overview` loads the store; then the one workspace the changing commands
    // work on, under its lock.
    std::shared_ptr<storage::WorkspaceSlot> workspace;
    platform::InstanceLock lockFile;                     // held only to keep the lock
    // Opens folders and links in the system's default handler.
    std::shared_ptr<platform::SystemOpener> opener = nullptr;
    std::string siteUrl{}; // the site's base URL, without a trailing "/"
};

} // namespace zuv::app
