#pragma once
// The one pass that moves the agents' report lines from the inbox into the outbox, exactly
// once across repeats and crashes. Called with the reports lock held, by the reports worker and
// by every command that reads or sends reports.
//
// In order: list the inbox (regular files named "*.jsonl", by name); load inbox.json and
// settings.json; get the report id key; read each file's new bytes (at most 8 MiB, whole lines
// only unless the file is quiet); check, normalise and key every line; drop lines already in
// the outbox; honour the collection switches; then, when reports were added, the measurement
// events (while sharing is on) and the outbox; archive old, fully read files; inbox.json last.
//
// Each write comes only after the ones it depends on, so a failure anywhere leaves the files
// consistent: a failed measurement.json or outbox write leaves inbox.json as it was, and the
// next pass reads the same lines again (their events, already queued, are not queued again); a
// failed inbox.json write makes the next pass count those lines as duplicates.

#include <cstdint>
#include <expected>
#include <string>

#include "reports/inbox_state.hpp"
#include "reports/report_id_key.hpp"
#include "reports/reports_state.hpp"

namespace zuv::reports {

struct SkillKeyContext;

// `now_ms` is the ingest time (milliseconds since 1970, 0 before 1970): every time the pass
// writes. Answers this pass's counters, or the text of the writer that failed (the key file,
// measurement.json, outbox.jsonl, inbox.json), or the outbox's unreadable text when an outbox
// exists that cannot be read (then nothing further is written).
[[nodiscard]] std::expected<IngestStats, std::string>
ingest_agent_reports(const ReportsState& state, const SkillKeyContext& context, std::int64_t now_ms,
                     const UuidSource& uuids = system_uuids());

} // namespace zuv::reports
