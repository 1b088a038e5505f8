#pragma once
// The members of a stored report that the reports summary reads, taken from the report's text
// in one scan, without building the whole value: the summary reads every entry of an outbox
// that may hold 20,000 of them, once a minute while its screen is open.

#include <optional>
#include <string>
#include <vector>

#include "reports/measurement/usage.hpp"
#include "reports/stored_report.hpp"

namespace zuv::reports {

struct SummaryMembers {
    bool completed = false;           // `outcome` is the text "completed", byte for byte
    measurement::ReportUsage usage;   // `rating` and `tokens`
    std::optional<std::string> agent; // the text `name` of the `agent` object
    std::vector<std::string> skills;  // the text `id` of each object of the `skills` list

    bool operator==(const SummaryMembers&) const = default;
};

// A report that is no object has none of them.
SummaryMembers summary_members(const StoredReport& report);

} // namespace zuv::reports
