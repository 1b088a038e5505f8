#pragma once
// The report skill's reconciliation pass: after it, every agent whose reports are collected
// reads exactly one current copy, shared copies serve as many agents as they can, and the
// program's own copies are gone from every other folder the agents read. Foreign zuv-report
// folders are never touched. Runs with the reports lock held by its caller.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "agents/agent.hpp"

namespace zuv::storage {
class CreatedFiles;
}

namespace zuv::reports {

inline constexpr std::string_view report_skill_other_files_text =
    "The zuv-report folder holds other files. It was left unchanged.";

// (skills folder, message), at most one a folder, in the order the pass visits them.
using ReportSkillFailures = std::vector<std::pair<std::filesystem::path, std::string>>;

// `agents`: all of the registry's agents after detection, in registry order. With `collect`
// unset nothing is written or removed. The folders a copy needs are recorded in created.json
// before it is written, and removed with it as far as the program made them.
ReportSkillFailures report_skill_writer(std::span<const agents::Agent> agents,
                                        const std::filesystem::path& home,
                                        const std::filesystem::path& data_dir,
                                        storage::CreatedFiles& created, std::optional<bool> collect,
                                        std::span<const std::string> off_agents);

} // namespace zuv::reports
