#pragma once
// The measurement events of the reports one ingest pass adds, while measurement sharing is on:
// for each new report of a known agent, in this order and with the report's "at",
//
//   event             id              type               agent        skills
//   install           <report>-install "install"          the id text  installed_skills, each
//                                                                      "installed_via":"otonom"
//   activation        <report>-active  "skill_activated"  the id text  the report's skills
//   task end          <report>        "task_end"         the object   the report's skills
//   error             <report>-error  "error"            the id text  skill_errors
//
// (install, activation and error only when their list is not empty), each list keyed against
// `seen` and the catalogue key index, each key once. The task-end event copies the report's
// id, at, agent, model, app, os, task, outcome, tokens, turns, tools, duration_ms, user, flags
// and checks; never rating, useful or tags. `seen` learns every skill the agent installed
// itself ("otonom", replacing what was there) and every skill used that it did not hold yet
// (its channel, else "elle"). A report whose task-end event is still queued makes nothing
// again, so a pass read twice after a failure queues each event once. Runs with the reports
// lock held by the caller.

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "reports/id_set.hpp"
#include "reports/line.hpp"
#include "reports/measurement/state.hpp"
#include "reports/normalise.hpp"
#include "reports/reports_state.hpp"
#include "reports/stored_report.hpp"

namespace zuv::reports {
struct SkillKeyContext;
}

namespace zuv::reports::measurement {

struct CatalogueKeyIndex;

// One report added by the pass, with the two lists ingest normalised from its line.
struct NewReportLists {
    const nlohmann::json* report; // the AgentReport as the outbox entry holds it
    nlohmann::json installed_skills;
    nlohmann::json skill_errors;
};

// The events of one pass's reports, queued as the reports come: measurement.json is loaded when
// it is made and written back by finish(); nothing is written when no report was added or
// sharing is off. Events after the batch in flight (the first batch_len) are kept in order of
// "at" (stable; one without an integer "at" first). Runs with the reports lock held.
class ReportEventQueue {
public:
    ReportEventQueue(const ReportsState& state, const SkillKeyContext& context);

    // One report added by the pass, as the outbox keeps it, with its id's text, its agent
    // ("other" for none) and its skills, and the two lists ingest normalised from its line.
    void add(const StoredReport& stored, std::string_view report_id, std::string_view agent,
             const SkillUses& skills, const SkillUses& installed_skills,
             const SkillUses& skill_errors);
    // The same for a report as the line reader gave it, whose task-end event is put together
    // from the runs of its text.
    void add(const LineReport& line, std::string_view report_id);
    // The writer's text on failure.
    [[nodiscard]] std::expected<void, std::string> finish() &&;
    // finish() up to the new file flushed beside measurement.json: none when there is nothing
    // to write; the caller puts it in place.
    [[nodiscard]] std::expected<std::optional<storage::PreparedReplacement>, std::string>
    prepare() &&;

private:
    // The list keyed for an event: each key that `seen` holds as it stands, else as the index
    // resolves it, each once.
    SkillUses event_list(const SkillUses& list) const;
    void queue_events(const StoredReport& stored, const LineReport::Runs* runs,
                      std::string_view report_id, const std::string& agent,
                      const SkillUses& report_skills, const SkillUses& installed_skills,
                      const SkillUses& skill_errors);

    const ReportsState& state_;
    const CatalogueKeyIndex* index_;
    StoredMeasurementState measurement_;
    IdSet queued_; // the ids of the queued events
    std::size_t reports_ = 0;
};

// Loads measurement.json, queues the events and writes it back; nothing is written when there
// are no reports or sharing is off. The lists' (and the reports' "skills") elements are read as
// ingest normalises them: objects with a text "id", an "installed_via" text and a
// "loaded_tokens" count; other elements and members are left out. Events after the batch in flight
// (the first batch_len) are kept in order of "at" (stable; one without an integer "at" first). The
// writer's text on failure.
[[nodiscard]] std::expected<void, std::string>
derive_report_events(const ReportsState& state, std::span<const NewReportLists> reports,
                     const SkillKeyContext& context);

} // namespace zuv::reports::measurement
