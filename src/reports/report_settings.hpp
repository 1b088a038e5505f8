#pragma once
// settings.json in the private reports folder: the user's three reporting choices, and the two
// switches that change them. Every operation here runs with the reports lock held by its caller.
//
// Written pretty with two spaces, keys in the order upload, collect, off_agents, no line end
// after the closing brace: `upload` always, `collect` only once it is set, `off_agents` only
// when not empty. Read in strict mode: any fault (not JSON, not an object, a key twice, a value
// of the wrong type, anything after the value) gives the defaults for all three.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/schema.hpp"
#include "reports/reports_state.hpp"

namespace zuv::reports {

struct ReportSettings {
    bool upload = false;                 // report upload allowed
    std::optional<bool> collect;         // unset until the first choice is stored
    std::vector<std::string> off_agents; // registry ids whose reports are not collected

    bool operator==(const ReportSettings&) const = default;
};

constexpr auto json_schema(json::tag<ReportSettings>) {
    using json::defaulted;
    using json::optional;
    return json::record<ReportSettings>(
        "ReportSettings", defaulted("upload", &ReportSettings::upload),
        optional("collect", &ReportSettings::collect).omit_if_absent(),
        defaulted("off_agents", &ReportSettings::off_agents).omit_if_empty());
}

// The answer of the two switches, as read back after the write.
struct ReportChoices {
    std::optional<bool> collect; // null while unset
    std::vector<std::string> off_agents;

    bool operator==(const ReportChoices&) const = default;
};

constexpr auto json_schema(json::tag<ReportChoices>) {
    using json::defaulted;
    return json::record<ReportChoices>("ReportChoices",
                                       defaulted("collect", &ReportChoices::collect),
                                       defaulted("off_agents", &ReportChoices::off_agents));
}

// Never fails: a missing or faulty file gives the defaults, and is left as it is.
ReportSettings load_report_settings(const ReportsState& state);

// The atomic writer's text on failure; the old file then stays whole.
[[nodiscard]] std::expected<void, std::string> save_report_settings(const ReportsState& state,
                                                                    const ReportSettings& settings);

// Stores `collect`; upload and the agents stay as read.
[[nodiscard]] std::expected<ReportChoices, std::string>
set_report_collect_flag(const ReportsState& state, bool enabled);

// Off: the id once more at the end of the list, then the list sorted by bytes (each id once).
// On: every copy of the id removed, and collection as a whole switched on.
[[nodiscard]] std::expected<ReportChoices, std::string>
set_report_agent_flag(const ReportsState& state, std::string_view agent_id, bool enabled);

} // namespace zuv::reports
