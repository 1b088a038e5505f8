#pragma once
// inbox.json in the private reports folder: how far each inbox file has been read, the running
// count of invalid lines, and the counters of the last ingest that found something and of the
// last upload. Every operation here runs with the reports lock held by its caller.
//
// Written pretty with two spaces, exactly the keys offsets, invalid, lastIngest, lastSync in
// this order (the last two null when absent; `error` of lastSync only when there is one), no
// line end after the closing brace. Read in strict mode: a fault anywhere (a key twice, a
// negative or fractional count, a missing required counter, anything after the value) gives the
// default state for the whole file.

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>

#include "json/schema.hpp"
#include "reports/reports_state.hpp"

namespace zuv::reports {

// The counters of one ingest run.
struct IngestStats {
    std::uint64_t added = 0;
    std::uint64_t duplicate = 0;
    std::uint64_t invalid = 0;
    std::uint64_t ignored = 0; // 0 when an older file lacks it

    bool operator==(const IngestStats&) const = default;
};

constexpr auto json_schema(json::tag<IngestStats>) {
    using json::defaulted;
    using json::required;
    return json::record<IngestStats>("IngestStats", required("added", &IngestStats::added),
                                     required("duplicate", &IngestStats::duplicate),
                                     required("invalid", &IngestStats::invalid),
                                     defaulted("ignored", &IngestStats::ignored));
}

// The result of one report upload run.
struct SyncReport {
    std::int64_t at = 0; // milliseconds since 1970
    std::uint64_t attempted = 0;
    std::uint64_t sent = 0;
    std::uint64_t rejected = 0;
    std::uint64_t pending = 0;
    std::uint64_t accepted = 0;
    std::uint64_t duplicate = 0;
    std::optional<std::string> error; // none when the run ended without one

    bool operator==(const SyncReport&) const = default;
};

constexpr auto json_schema(json::tag<SyncReport>) {
    using json::optional;
    using json::required;
    return json::record<SyncReport>(
        "SyncReport", required("at", &SyncReport::at),
        required("attempted", &SyncReport::attempted), required("sent", &SyncReport::sent),
        required("rejected", &SyncReport::rejected), required("pending", &SyncReport::pending),
        required("accepted", &SyncReport::accepted), required("duplicate", &SyncReport::duplicate),
        optional("error", &SyncReport::error).omit_if_absent());
}

struct InboxState {
    // inbox file name (such as "codex-20261119.jsonl") -> the byte position read up to,
    // ordered by the names' bytes
    std::map<std::string, std::uint64_t> offsets;
    std::uint64_t invalid = 0; // over all ingest runs
    std::optional<IngestStats> lastIngest;
    std::optional<SyncReport> lastSync;

    bool operator==(const InboxState&) const = default;
};

constexpr auto json_schema(json::tag<InboxState>) {
    using json::defaulted;
    using json::optional;
    return json::record<InboxState>("InboxState", defaulted("offsets", &InboxState::offsets),
                                    defaulted("invalid", &InboxState::invalid),
                                    optional("lastIngest", &InboxState::lastIngest),
                                    optional("lastSync", &InboxState::lastSync));
}

// Never fails: a missing or faulty file gives the default state.
InboxState load_inbox_state(const ReportsState& state);

// The atomic writer's text on failure; the old file then stays whole.
[[nodiscard]] std::expected<void, std::string> save_inbox_state(const ReportsState& state,
                                                                const InboxState& inbox);

// The compact forms the interface gets: the same keys without white space, null for none.
std::string compact_ingest_stats(const std::optional<IngestStats>& stats);
std::string compact_sync_report(const std::optional<SyncReport>& report);

} // namespace zuv::reports
