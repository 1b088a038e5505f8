#pragma once
// What setup shares with the report and measurement commands, the install hooks and the
// reports worker: the locked reports state (reports_state.hpp) and the worker's context, whose
// catalogue key index is built once from the embedded catalogue, and the worker's wake-up token.

#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "reports/reports_state.hpp"
#include "reports/worker_wake.hpp"
#include "storage/install_records.hpp"

namespace zuv::catalog {
struct Catalog;
class LiveCatalog;
} // namespace zuv::catalog

namespace zuv::reports {

namespace measurement {
struct CatalogueKeyIndex;
}

struct SkillKeyContext;

struct WorkerContext {
    std::filesystem::path home;
    std::filesystem::path dataDir;
    std::shared_ptr<const catalog::Catalog> catalog;
    std::shared_ptr<catalog::LiveCatalog> liveCatalog;
    std::shared_ptr<const measurement::CatalogueKeyIndex> keyIndex;
};

struct ReportsShared {
    std::shared_ptr<GuardedReports> reports;
    WorkerContext worker;
    // Set by the measurement commands and the install hooks after a change that the worker
    // should send at once rather than at its next 15-second cycle.
    std::shared_ptr<WorkerWake> wake = std::make_shared<WorkerWake>();
};

// The skills the program installed, as state.json holds them at this moment (read without the
// workspace lock; a file that cannot be read counts as no installs), with the key index
// attached. Built in a command's task before its blocking job starts.
SkillKeyContext reports_context(const WorkerContext& worker);

// The install records of state.json in stored order, or the store loader's error text.
[[nodiscard]] std::expected<std::vector<storage::Installed>, std::string>
load_installed_records(const WorkerContext& worker);

} // namespace zuv::reports
