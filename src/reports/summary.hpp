#pragma once
// The reports summary: what the Reports section of Settings and the Benchmark screen's local
// panel show of the task reports kept on this computer. Nothing of it is stored; every call
// reads the outbox, inbox.json, the settings, the measurement state and the identity files
// afresh, after an ingest of the inbox, all with the reports lock held.
//
// Usage rows: one over every outbox entry ("all"), one per agent name and one per skill id
// found in the reports; agent and skill rows with more reports first, equal counts in byte
// order of their keys. Every round rounds half away from zero.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/schema.hpp"
#include "reports/inbox_state.hpp"
#include "reports/reports_state.hpp"
#include "reports/summary_members.hpp"

namespace zuv::reports {

struct SkillKeyContext;

struct UsageRow {
    std::string key;
    std::uint64_t reports = 0;
    std::optional<std::uint64_t> success; // percent completed; none for no reports
    std::optional<double> rating;         // mean self-rating, two decimals
    std::optional<std::uint64_t> tokens;  // mean token count of the reports that carry one

    bool operator==(const UsageRow&) const = default;
};

// Every member always written, an absent figure as null; a rating with at least one decimal.
constexpr auto json_schema(json::tag<UsageRow>) {
    using json::required;
    return json::record<UsageRow>(
        "UsageRow", required("key", &UsageRow::key), required("reports", &UsageRow::reports),
        required("success", &UsageRow::success), required("rating", &UsageRow::rating),
        required("tokens", &UsageRow::tokens));
}

struct ReportsSummary {
    bool uploadEnabled = false;
    bool registered = false;
    std::filesystem::path inbox;
    std::uint64_t total = 0;
    std::uint64_t pending = 0;
    std::uint64_t sent = 0;
    std::uint64_t rejected = 0;
    std::uint64_t local = 0;
    std::uint64_t invalidLines = 0;
    std::optional<IngestStats> lastIngest;
    std::optional<SyncReport> lastSync;
    UsageRow overall;
    std::vector<UsageRow> agents;
    std::vector<UsageRow> skills;

    bool operator==(const ReportsSummary&) const = default;
};

constexpr auto json_schema(json::tag<ReportsSummary>) {
    using json::required;
    return json::record<ReportsSummary>(
        "ReportsSummary", required("uploadEnabled", &ReportsSummary::uploadEnabled),
        required("registered", &ReportsSummary::registered),
        required("inbox", &ReportsSummary::inbox), required("total", &ReportsSummary::total),
        required("pending", &ReportsSummary::pending), required("sent", &ReportsSummary::sent),
        required("rejected", &ReportsSummary::rejected), required("local", &ReportsSummary::local),
        required("invalidLines", &ReportsSummary::invalidLines),
        required("lastIngest", &ReportsSummary::lastIngest),
        required("lastSync", &ReportsSummary::lastSync),
        required("overall", &ReportsSummary::overall), required("agents", &ReportsSummary::agents),
        required("skills", &ReportsSummary::skills));
}

inline constexpr std::string_view invalid_inbox_path_text =
    "path contains invalid UTF-8 characters";

// The summary of the files as they are; a missing or unreadable file counts as empty.
ReportsSummary build_reports_summary(const ReportsState& state);

// The row of `key` over a group of outbox entries, each given by its report's members.
UsageRow build_usage_row(std::string key, std::span<const SummaryMembers* const> reports);

// One row per group, in the map's key order.
std::vector<UsageRow>
collect_usage_rows(const std::map<std::string, std::vector<const SummaryMembers*>>& groups);

// The command's job: an ingest of the inbox at `now_ms` whose result is dropped, then the
// summary; invalid_inbox_path_text when the inbox folder cannot be written as UTF-8 text.
[[nodiscard]] std::expected<ReportsSummary, std::string>
reports_summary(const ReportsState& state, const SkillKeyContext& context, std::int64_t now_ms);

} // namespace zuv::reports
