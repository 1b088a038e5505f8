#pragma once
// The two folders the reports live in, and the one lock that guards every file in them.
//
//   inboxRoot   $HOME/.zuv/reports: the agents append their report lines to inbox/ there
//   privateDir  <data>/reports: the program's own files (settings.json, inbox.json,
//               measurement.json, outbox.jsonl, report-ids.key, install.bin, ...), 0700 with
//               every file 0600
//
// Nothing is created at start: a folder comes into being with the first file written into it.
// The record never changes after start-up, so the lock guards the files, not the record. Who
// takes it, and what each does when it cannot:
//
//   holder                                          takes it        poisoned (or busy)
//   the report and measurement commands             waits           "Could not access reports."
//   install_item and remove_item, their hooks       waits           the hook is skipped
//   the report-skill set-up thread at start         waits           the set-up is skipped
//   overview, its report-skill refresh              tries once      busy or poisoned: skipped
//   the reports worker                              tries each pass busy or poisoned: skipped
//   Find Skill's project hook                       waits           the hook is skipped
//
// A holder keeps the lock for a whole operation (an ingest, an upload, a switch with its skill
// pass), so no two read-modify-writes of the same file interleave; a holder that leaves by an
// exception poisons it for the rest of the process.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "storage/guarded.hpp"

namespace zuv::reports {

struct ReportsState {
    std::filesystem::path inboxRoot;
    std::filesystem::path privateDir;
};

// $HOME/.zuv/reports
std::filesystem::path reports_inbox_root(const std::filesystem::path& home);
// $HOME/.zuv/reports/inbox: the folder the report skill tells the agents to write into.
std::filesystem::path reports_inbox_dir(const std::filesystem::path& home);

// Cannot fail and creates nothing.
ReportsState init_reports_state(const std::filesystem::path& home,
                                const std::filesystem::path& data_dir);

using GuardedReports = storage::Guarded<ReportsState>;

inline constexpr std::string_view reports_lock_failed_text = "Could not access reports.";

// The lock for a command: waits for it; a poisoned lock is the command's error text.
[[nodiscard]] std::expected<GuardedReports::Access, std::string>
lock_reports(GuardedReports& reports);

} // namespace zuv::reports
