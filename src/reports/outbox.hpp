#pragma once
// outbox.jsonl in the private reports folder: one entry per report taken from the inbox, with
// its upload state, as compact JSON lines ended by a line feed. The file is read whole, changed
// in memory and written whole, always under the reports lock held by the caller.
//
// Entry members, written in this order: report (any value; its objects in key order, kept as
// that text), status, attempts, receivedAt, then nextAttemptAt, sentAt and error only when set.
// At most 20,000 entries are written; entries no longer pending are kept 90 days after
// receivedAt.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/schema.hpp"
#include "reports/reports_state.hpp"
#include "reports/stored_report.hpp"
#include "storage/atomic_write.hpp"

namespace zuv::reports {

enum class EntryStatus {
    pending,  // waiting to be uploaded
    sent,     // accepted by the site
    rejected, // given up for good; error says why
    local,    // kept on this computer only (agent "other")
};

constexpr auto json_schema(json::tag<EntryStatus>) {
    using json::choice;
    return json::enumeration<EntryStatus>(
        "EntryStatus", choice("pending", EntryStatus::pending), choice("sent", EntryStatus::sent),
        choice("rejected", EntryStatus::rejected), choice("local", EntryStatus::local));
}

struct Entry {
    StoredReport report;
    EntryStatus status = EntryStatus::pending;
    std::uint32_t attempts = 0;
    std::uint64_t receivedAt = 0;
    std::optional<std::uint64_t> nextAttemptAt;
    std::optional<std::uint64_t> sentAt;
    std::optional<std::string> error;

    bool operator==(const Entry&) const = default;
};

constexpr auto json_schema(json::tag<Entry>) {
    using json::defaulted;
    using json::optional;
    using json::required;
    return json::record<Entry>(
        "Entry", required("report", &Entry::report), required("status", &Entry::status),
        defaulted("attempts", &Entry::attempts), required("receivedAt", &Entry::receivedAt),
        optional("nextAttemptAt", &Entry::nextAttemptAt).omit_if_absent(),
        optional("sentAt", &Entry::sentAt).omit_if_absent(),
        optional("error", &Entry::error).omit_if_absent());
}

inline constexpr std::size_t outbox_entry_cap = 20'000;
inline constexpr std::int64_t outbox_retention_ms = 7'776'000'000; // 90 days
inline constexpr std::string_view outbox_unreadable_text =
    "The report outbox could not be read. Nothing was changed.";

// The entries in file order, for the readers that only show them: a missing or unreadable file
// (an open or read error, bytes that are not UTF-8) is empty. Bad lines and entries whose
// report has no id of 8 to 64 letters, digits, "-" or "_" are skipped.
std::vector<Entry> read_outbox(const ReportsState& state);

// The entries for a caller that will write the outbox back: a missing file is empty, and one
// that exists but cannot be read is an error, so that the entries it holds are not replaced by
// a list that lacks them.
[[nodiscard]] std::expected<std::vector<Entry>, std::string>
read_outbox_for_change(const ReportsState& state);

// Applies the age and size rules to `entries` (the caller's list reflects them even when the
// write fails), then replaces the file with the rest.
[[nodiscard]] std::expected<void, std::string>
write_outbox(const ReportsState& state, std::vector<Entry>& entries, std::uint64_t now_ms);
// The same write with the new file flushed to the disk beside the outbox, put in its place by
// commit().
[[nodiscard]] std::expected<storage::PreparedReplacement, std::string>
prepare_outbox(const ReportsState& state, std::vector<Entry>& entries, std::uint64_t now_ms);

// At most `limit` entries (clamped to 1..1000), the report with the larger "at" first, then the
// larger receivedAt, else file order.
std::vector<Entry> list_outbox(const ReportsState& state, std::uint64_t limit);

// An entry as one compact line, as the file and the reports list write it.
std::string entry_json(const Entry& entry);

} // namespace zuv::reports
