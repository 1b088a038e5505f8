#include "reports/measurement/report_events.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "json/pretty_layout.hpp"
#include "json/writer.hpp"
#include "platform/failpoints.hpp"
#include "reports/ids.hpp"
#include "reports/line_values.hpp"
#include "reports/measurement/state.hpp"
#include "reports/normalise.hpp"

namespace zuv::reports::measurement {
namespace {

// Room made at once for the ids of the events a pass queues; a larger pass grows the table.
constexpr std::size_t expected_new_events = 8192;

// The members of the task-end event in their written order: the report's id, at, agent, model,
// app, os, task, outcome, tokens, turns, tools, duration_ms, user, flags and checks as they are,
// and the event's own skills and type.
constexpr std::array<std::string_view, 17> task_end_keys = {
    "agent",   "app",    "at",   "checks", "duration_ms", "flags", "id",   "model", "os",
    "outcome", "skills", "task", "tokens", "tools",       "turns", "type", "user"};

// An integer literal of the signed 64-bit range.
std::optional<std::int64_t> integer_literal(std::string_view literal) {
    std::int64_t number = 0;
    const auto [end, error] =
        std::from_chars(literal.data(), literal.data() + literal.size(), number);
    return error == std::errc() && end == literal.data() + literal.size() ? std::optional(number)
                                                                          : std::nullopt;
}

// The events are written member by member in key order, without a generic value between.
StoredEvent list_event(std::string_view type, const std::string& id, std::int64_t at,
                       const std::string& agent, const SkillUses& skills) {
    std::string text;
    text.reserve(256);
    json::Writer writer(text);
    writer.begin_object();
    writer.key("agent");
    writer.string(agent);
    writer.key("at");
    writer.number(at);
    writer.key("id");
    // After a key the writer puts nothing before the value: its literal starts here.
    const std::size_t id_begin = text.size();
    writer.string(id);
    const json::Span id_literal{.begin = id_begin, .end = text.size()};
    writer.key("skills");
    write_skill_uses(writer, skills);
    writer.key("type");
    writer.string(type);
    writer.end_object();
    return StoredEvent::from_written(std::move(text), id_literal, at);
}

// The task-end event, its members copied from the report's text as the outbox keeps it.
StoredEvent task_end_event(const StoredReport& report, const SkillUses& skills) {
    std::array<std::string_view, task_end_keys.size()> written{};
    json::for_each_written_member(report.text(), [&](std::string_view key, std::string_view value) {
        const auto found = std::ranges::find(task_end_keys, key);
        if (found != task_end_keys.end()) {
            written[static_cast<std::size_t>(found - task_end_keys.begin())] = value;
        }
    });
    std::string text;
    text.reserve(report.text().size() + 128);
    json::Writer writer(text);
    writer.begin_object();
    std::optional<json::Span> id_literal;
    std::optional<std::int64_t> at;
    for (std::size_t i = 0; i < task_end_keys.size(); ++i) {
        const std::string_view key = task_end_keys[i];
        if (key == "skills") {
            writer.key(key);
            write_skill_uses(writer, skills);
        } else if (key == "type") {
            writer.key(key);
            writer.string("task_end");
        } else if (!written[i].empty()) {
            writer.key(key);
            const std::size_t begin = text.size();
            writer.raw(written[i]);
            if (key == "id" && written[i].front() == '"') {
                id_literal = json::Span{.begin = begin, .end = text.size()};
            } else if (key == "at") {
                at = integer_literal(written[i]);
            }
        }
    }
    writer.end_object();
    return StoredEvent::from_written(std::move(text), id_literal, at);
}

// The task-end event of a report as the line reader wrote it: the runs of the report's text
// that hold the members it copies, with the event's own skills and type between them.
StoredEvent task_end_of_runs(const StoredReport& report, const LineReport::Runs& runs,
                             const SkillUses& skills) {
    const std::string_view text = report.text();
    std::string event;
    event.reserve(text.size() + 128);
    event.append(text.substr(0, runs.head_end));
    json::Writer writer(event);
    event.append(",\"skills\":");
    write_skill_uses(writer, skills);
    event.append(text.substr(runs.middle_begin, runs.middle_end - runs.middle_begin));
    event.append(",\"type\":\"task_end\"");
    event.append(text.substr(runs.tail_begin));
    // The id stands where it stands in the report, before "skills".
    const std::size_t id_begin = static_cast<std::size_t>(report.id().data() - text.data());
    const json::Span id_literal{.begin = id_begin - 1, .end = id_begin + report.id().size() + 1};
    return StoredEvent::from_written(std::move(event), id_literal, report.at());
}

// A list as ingest normalises it, given as a generic value: its objects with a text "id", each
// with its "installed_via" text and its "loaded_tokens" count. The views point into the value.
SkillUses normalised_uses_of(const nlohmann::json* list) {
    SkillUses uses;
    if (!list || !list->is_array()) {
        return uses;
    }
    for (const nlohmann::json& item : *list) {
        const auto id = text_of(member_of(item, "id"));
        if (!id) {
            continue;
        }
        SkillUse& use = uses.emplace_back();
        use.key = std::string(*id);
        use.channel = text_of(member_of(item, "installed_via")).value_or("");
        if (const nlohmann::json* tokens = member_of(item, "loaded_tokens")) {
            use.loaded_tokens = bounded_count(*tokens, std::numeric_limits<std::uint64_t>::max());
        }
    }
    return uses;
}

} // namespace

ReportEventQueue::ReportEventQueue(const ReportsState& state, const SkillKeyContext& context)
    : state_(state), index_(context.catalogue_keys.get()),
      measurement_(load_stored_measurement_state(state)) {
    if (!measurement_.enabled) {
        return;
    }
    queued_ = IdSet(measurement_.queue.size() + expected_new_events);
    for (const StoredEvent& event : measurement_.queue) {
        if (auto id = event.id()) {
            queued_.insert(*id);
        }
    }
}

void ReportEventQueue::add(const StoredReport& stored, std::string_view report_id,
                           std::string_view agent, const SkillUses& skills,
                           const SkillUses& installed_skills, const SkillUses& skill_errors) {
    ++reports_;
    if (!measurement_.enabled || agent == "other") {
        return;
    }
    // Its task-end event still waits: the events of this report were made before.
    if (!queued_.insert(report_id)) {
        return;
    }
    queue_events(stored, nullptr, report_id, std::string(agent), skills, installed_skills,
                 skill_errors);
}

void ReportEventQueue::add(const LineReport& line, std::string_view report_id) {
    ++reports_;
    if (!measurement_.enabled || line.agent == "other" || !queued_.insert(report_id)) {
        return;
    }
    queue_events(line.report, &line.runs, report_id, std::string(line.agent), line.skills,
                 line.installed_skills, line.skill_errors);
}

SkillUses ReportEventQueue::event_list(const SkillUses& list) const {
    SkillUses keyed;
    for (const SkillUse& use : list) {
        const auto key = resolve_entry_id(use.key, measurement_.seen.contains(use.key), index_);
        if (!key || std::ranges::find(keyed, *key, &SkillUse::key) != keyed.end()) {
            continue;
        }
        SkillUse& resolved = keyed.emplace_back(use);
        if (resolved.key != *key) {
            resolved.key = std::string(*key);
        }
    }
    return keyed;
}

// The events of one report, appended to the queue; `seen` learns its skills.
void ReportEventQueue::queue_events(const StoredReport& stored, const LineReport::Runs* runs,
                                    std::string_view report_id, const std::string& agent,
                                    const SkillUses& report_skills,
                                    const SkillUses& installed_skills,
                                    const SkillUses& skill_errors) {
    StoredMeasurementState& measurement = measurement_;
    const std::string rid(report_id);
    const std::int64_t at = stored.at();

    // All three lists are keyed against `seen` as it was before this report.
    const SkillUses skills = event_list(report_skills);
    SkillUses installed = event_list(installed_skills);
    const SkillUses errors = event_list(skill_errors);

    for (SkillUse& skill : installed) {
        measurement.seen.insert_or_assign(
            skill.key, InventoryEntry{.agent = agent, .via = std::string(via_agent)});
        skill.channel = via_agent;
    }
    if (!installed.empty()) {
        measurement.queue.push_back(list_event("install", rid + "-install", at, agent, installed));
    }
    for (const SkillUse& skill : skills) {
        if (measurement.seen.contains(skill.key)) {
            continue;
        }
        const std::string_view via = skill.channel.empty() ? via_elsewhere : skill.channel;
        measurement.seen.emplace(skill.key,
                                 InventoryEntry{.agent = agent, .via = std::string(via)});
    }
    if (!skills.empty()) {
        measurement.queue.push_back(
            list_event("skill_activated", rid + "-active", at, agent, skills));
    }
    measurement.queue.push_back(runs ? task_end_of_runs(stored, *runs, skills)
                                     : task_end_event(stored, skills));
    if (!errors.empty()) {
        measurement.queue.push_back(list_event("error", rid + "-error", at, agent, errors));
    }
}

std::expected<void, std::string> ReportEventQueue::finish() && {
    auto prepared = std::move(*this).prepare();
    if (!prepared) {
        return std::unexpected(std::move(prepared.error()));
    }
    if (!*prepared) {
        return {};
    }
    return std::move(**prepared).commit();
}

std::expected<std::optional<storage::PreparedReplacement>, std::string>
ReportEventQueue::prepare() && {
    if (reports_ == 0 || !measurement_.enabled) {
        return std::nullopt;
    }
    // The events after the batch in flight in ascending order of "at", stably; an event
    // without an integer "at" goes first.
    const auto kept = static_cast<std::ptrdiff_t>(
        std::min<std::uint64_t>(measurement_.queue.size(), measurement_.batch_len));
    std::stable_sort(measurement_.queue.begin() + kept, measurement_.queue.end(),
                     [](const StoredEvent& a, const StoredEvent& b) { return a.at() < b.at(); });
    if (platform::failpoint_fires("ingest.measurement")) {
        return std::unexpected(std::string("failpoint ingest.measurement"));
    }
    auto prepared = prepare_measurement_state(state_, measurement_);
    if (!prepared) {
        return std::unexpected(std::move(prepared.error()));
    }
    return std::optional(std::move(*prepared));
}

std::expected<void, std::string> derive_report_events(const ReportsState& state,
                                                      std::span<const NewReportLists> reports,
                                                      const SkillKeyContext& context) {
    ReportEventQueue events(state, context);
    for (const NewReportLists& added : reports) {
        const nlohmann::json& report = *added.report;
        const nlohmann::json* agent_member = member_of(report, "agent");
        const auto agent = text_of(agent_member ? member_of(*agent_member, "name") : nullptr);
        // A report without a text agent makes no events, as one of "other" does.
        events.add(StoredReport(report), text_of(member_of(report, "id")).value_or(""),
                   agent.value_or("other"), normalised_uses_of(member_of(report, "skills")),
                   normalised_uses_of(&added.installed_skills),
                   normalised_uses_of(&added.skill_errors));
    }
    return std::move(events).finish();
}

} // namespace zuv::reports::measurement
