#pragma once
// The command agent_health: the health of each of the seven known agents, from a fresh
// snapshot of state.json. It reads files only (besides the write test's probe file) and takes
// no lock, so it may run beside an install and see a change half done.

#include <expected>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "find_skill/health/check_agent_health.hpp"
#include "find_skill/health/health_records.hpp"
#include "storage/install_records.hpp"

namespace zuv::catalog {
struct Catalog;
} // namespace zuv::catalog

namespace zuv::find_skill {

// The registry of `home` through detection, each agent checked in order. Fails only with
// "path contains invalid UTF-8 characters" when a folder of an agent cannot be written as text.
[[nodiscard]] std::expected<std::vector<AgentHealth>, std::string>
agent_health_job(const std::filesystem::path& home, std::span<const storage::Installed> installed,
                 const HealthChecks& checks = default_health_checks());

// The command's body: load_workspace_snapshot's failure text, or the job's answer.
[[nodiscard]] std::expected<std::vector<AgentHealth>, std::string>
agent_health(const std::filesystem::path& home, const std::filesystem::path& data_dir,
             std::shared_ptr<const catalog::Catalog> catalog,
             const HealthChecks& checks = default_health_checks());

} // namespace zuv::find_skill
