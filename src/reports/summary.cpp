/*
 * Computes the figures shown for the stored task reports. Each outbox entry is reduced to its
 * summary members, counted by status, and then pointed to from the overall list and from the
 * groups of its agent and skills. The same row builder turns each of those lists into a report
 * count, success rate, mean rating and mean token count. The groups hold views and pointers into
 * the reduced members, so these must stay in place until the rows are built. The public entry
 * point runs an ingest first, so that the summary reads the files it leaves.
 */
#include "reports/summary.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "reports/counts.hpp"
#include "reports/identity.hpp"
#include "reports/ingest.hpp"
#include "reports/measurement/usage.hpp"
#include "reports/outbox.hpp"
#include "reports/upload.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::reports {
namespace {

using Groups = std::map<std::string, std::vector<const SummaryMembers*>>;
// Groups while the entries are walked: hashed by views of the keys the members hold.
using Gathered = std::unordered_map<std::string_view, std::vector<const SummaryMembers*>>;

// 2^64, the first double past the largest 64-bit count.
constexpr double past_count_limit = 18'446'744'073'709'551'616.0;

std::uint64_t sum_of(const std::vector<std::uint64_t>& values) {
    std::uint64_t sum = 0;
    for (const std::uint64_t value : values) {
        sum = add_counts(sum, value);
    }
    return sum;
}

// A non-negative mean rounded to a whole number, held at the 64-bit limit.
std::uint64_t whole_count(double mean) {
    // The limit is tested on the double, before the cast, because converting a value of 2^64 or
    // more to the integer type is undefined. The largest count itself has no exact double and
    // would round up to 2^64.
    const double rounded = std::round(mean);
    return rounded >= past_count_limit ? std::numeric_limits<std::uint64_t>::max()
                                       : static_cast<std::uint64_t>(rounded);
}

// The agent group of the report's agent name, then the group of each distinct skill id it
// lists (a report counts once in a row, however often its list names the skill).
void add_to_groups(const SummaryMembers& members, Gathered& agents, Gathered& skills) {
    // A report without an agent name is in the overall row but in no agent row.
    if (members.agent) {
        agents[*members.agent].push_back(&members);
    }
    for (auto id = members.skills.begin(); id != members.skills.end(); ++id) {
        // Searches only the ids before this one; getting the current position back means none was
        // equal. For a, b, a the third id is found at the first place and skipped.
        if (std::find(members.skills.begin(), id, *id) == id) {
            skills[*id].push_back(&members);
        }
    }
}

// More reports first; equal counts by key bytes.
std::vector<UsageRow> ordered_rows(Gathered gathered) {
    // The hashed groups come in no fixed order. Moving them into a map gives each row a key of its
    // own and a repeatable order before the sort.
    Groups groups;
    for (auto& [key, reports] : gathered) {
        groups.emplace(std::string(key), std::move(reports));
    }
    std::vector<UsageRow> rows = collect_usage_rows(groups);
    // Keys are distinct, so the order is complete: b with 3 reports, a with 3 and c with 5 come
    // out as c, a, b.
    std::ranges::stable_sort(rows, [](const UsageRow& a, const UsageRow& b) {
        return a.reports != b.reports ? a.reports > b.reports : a.key < b.key;
    });
    return rows;
}

} // namespace

UsageRow build_usage_row(std::string key, std::span<const SummaryMembers* const> reports) {
    UsageRow row{.key = std::move(key),
                 .reports = reports.size(),
                 .success = std::nullopt,
                 .rating = std::nullopt,
                 .tokens = std::nullopt};
    // Returns before the divisions below, leaving the three figures absent rather than zero.
    if (reports.empty()) {
        return row;
    }
    const auto completed = std::ranges::count_if(
        reports, [](const SummaryMembers* report) { return report->completed; });
    // Every report counts in the divisor, whatever its outcome: 2 completed of 3 give 67, and 1 of
    // 8 gives 12.5, rounded to 13.
    row.success = static_cast<std::uint64_t>(
        std::round(100.0 * static_cast<double>(completed) / static_cast<double>(row.reports)));
    std::vector<const measurement::ReportUsage*> usage;
    usage.reserve(reports.size());
    for (const SummaryMembers* report : reports) {
        usage.push_back(&report->usage);
    }
    // The mean is taken over the collected ratings, not over all reports, and stays absent when
    // there are none. Ratings 4, 5 and 5 average 4.666..., which is scaled to 467 and stored as
    // 4.67.
    if (const auto ratings = measurement::collect_ratings(usage); !ratings.empty()) {
        const double mean =
            static_cast<double>(sum_of(ratings)) / static_cast<double>(ratings.size());
        row.rating = std::round(mean * 100.0) / 100.0;
    }
    // Divides by the number of counts collected, in the same way: 1000 and 2001 give 1500.5,
    // stored as 1501.
    if (const auto counts = measurement::collect_token_counts(usage); !counts.empty()) {
        row.tokens =
            whole_count(static_cast<double>(sum_of(counts)) / static_cast<double>(counts.size()));
    }
    return row;
}

std::vector<UsageRow> collect_usage_rows(const Groups& groups) {
    std::vector<UsageRow> rows;
    rows.reserve(groups.size());
    for (const auto& [key, reports] : groups) {
        rows.push_back(build_usage_row(key, reports));
    }
    return rows;
}

ReportsSummary build_reports_summary(const ReportsState& state) {
    const std::vector<Entry> entries = read_outbox(state);
    const InboxState inbox = load_inbox_state(state);

    ReportsSummary summary;
    summary.uploadEnabled = report_upload_allowed(state);
    summary.registered = read_measurement_status(state).registered;
    summary.inbox = state.inboxRoot / "inbox";
    summary.total = entries.size();

    // Filled completely before the second loop takes addresses into it, since growing the vector
    // could move its elements and leave the groups with dangling pointers.
    std::vector<SummaryMembers> reports;
    reports.reserve(entries.size());
    for (const Entry& entry : entries) {
        reports.push_back(summary_members(entry.report));
        // Each entry adds to one counter, so the four together make up the total. A new status
        // needs a case here to keep that true.
        switch (entry.status) {
        case EntryStatus::pending:
            ++summary.pending;
            break;
        case EntryStatus::sent:
            ++summary.sent;
            break;
        case EntryStatus::rejected:
            ++summary.rejected;
            break;
        case EntryStatus::local:
            ++summary.local;
            break;
        }
    }
    std::vector<const SummaryMembers*> all;
    all.reserve(reports.size());
    Gathered agents;
    Gathered skills;
    for (const SummaryMembers& report : reports) {
        all.push_back(&report);
        add_to_groups(report, agents, skills);
    }
    // Built even for an empty outbox, where the row has 0 reports and no figures.
    summary.overall = build_usage_row("all", all);
    summary.agents = ordered_rows(std::move(agents));
    summary.skills = ordered_rows(std::move(skills));
    summary.invalidLines = inbox.invalid;
    summary.lastIngest = inbox.lastIngest;
    summary.lastSync = inbox.lastSync;
    return summary;
}

std::expected<ReportsSummary, std::string>
reports_summary(const ReportsState& state, const SkillKeyContext& context, std::int64_t now_ms) {
    // The summary shows the files as the ingest left them, whether it went through or not.
    (void)ingest_agent_reports(state, context, now_ms);
    // Has to follow the ingest, or reports taken in by this call would not be counted.
    ReportsSummary summary = build_reports_summary(state);
    // A path that is not valid UTF-8 gives up the whole summary for the error text, though the
    // ingest has already run by then.
    if (!text::is_well_formed_utf8(summary.inbox.native())) {
        return std::unexpected(std::string(invalid_inbox_path_text));
    }
    return summary;
}

} // namespace zuv::reports
