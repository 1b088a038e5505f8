#pragma once
// Running the report skill's pass at the right moments and saying, agent by agent, where the
// skill stands: at start-up (with its first-run rule), after every change of the collection
// switches, and at each overview while collection is on.

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "agents/agent.hpp"
#include "json/schema.hpp"
#include "reports/reports_state.hpp"
#include "reports/skill/report_skill_state.hpp"
#include "reports/skill/report_skill_writer.hpp"

namespace zuv::storage {
class CreatedFiles;
}

namespace zuv::reports {

struct ReportAgentStatus {
    std::string agentId;
    std::string name;
    bool enabled = false; // collect is on and the agent is not switched off
    ReportSkillState state = ReportSkillState::missing;
    std::optional<std::string> path;     // the zuv-report folder; none when missing
    std::vector<std::string> sharedWith; // other detected agents reading the same folder
    std::optional<std::string> error;    // the pass's first failure in one of its folders

    bool operator==(const ReportAgentStatus&) const = default;
};

constexpr auto json_schema(json::tag<ReportAgentStatus>) {
    using json::defaulted;
    using json::optional;
    using json::required;
    return json::record<ReportAgentStatus>(
        "ReportAgentStatus", required("agentId", &ReportAgentStatus::agentId),
        required("name", &ReportAgentStatus::name),
        required("enabled", &ReportAgentStatus::enabled),
        required("state", &ReportAgentStatus::state),
        optional("path", &ReportAgentStatus::path).omit_if_absent(),
        defaulted("sharedWith", &ReportAgentStatus::sharedWith),
        optional("error", &ReportAgentStatus::error).omit_if_absent());
}

struct ReportSetup {
    std::optional<bool> collect; // null until the first choice
    std::vector<std::string> off;
    std::vector<ReportAgentStatus> agents; // the detected agents, in registry order

    bool operator==(const ReportSetup&) const = default;
};

constexpr auto json_schema(json::tag<ReportSetup>) {
    using json::defaulted;
    return json::record<ReportSetup>("ReportSetup", defaulted("collect", &ReportSetup::collect),
                                     defaulted("off", &ReportSetup::off),
                                     defaulted("agents", &ReportSetup::agents));
}

// The statuses of the detected agents as the folders stand now, with the pass's failures.
ReportSetup build_report_setup(std::span<const agents::Agent> agents,
                               const std::filesystem::path& home, std::optional<bool> collect,
                               std::span<const std::string> off_agents, std::string_view rendered,
                               const ReportSkillFailures& failures);

// The statuses without running the pass.
ReportSetup read_report_setup(const std::filesystem::path& home, std::optional<bool> collect,
                              std::span<const std::string> off_agents);

// Runs the pass with these settings over the agents as detected now; never fails (a folder's
// failure is the "error" of each agent reading it).
ReportSetup apply_report_skill_settings(const std::filesystem::path& home,
                                        const std::filesystem::path& data_dir,
                                        storage::CreatedFiles& created, std::optional<bool> collect,
                                        std::span<const std::string> off_agents);

// Once per start, with the reports lock held: while collection has never been chosen, a copy of
// the program's own in any folder of any agent turns it on; then the pass. Fails only when that
// choice cannot be stored.
[[nodiscard]] std::expected<ReportSetup, std::string>
ensure_report_skill(const std::filesystem::path& home, const std::filesystem::path& data_dir,
                    storage::CreatedFiles& created, const ReportsState& state);

inline constexpr std::string_view report_skill_setup_failed_text =
    "ZUV skills could not set up the report skill: ";

} // namespace zuv::reports
