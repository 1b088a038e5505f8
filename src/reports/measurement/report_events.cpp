#include "reports/measurement/report_events.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>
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

// A value that is a JSON integer of the signed 64-bit range.
std::optional<std::int64_t> signed_integer(const nlohmann::json* value) {
    if (!value || !value->is_number_integer()) {
        return std::nullopt;
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    return value->get<std::int64_t>();
}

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
                       const std::string& agent, const nlohmann::json& skills) {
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
    writer.value(skills);
    writer.key("type");
    writer.string(type);
    writer.end_object();
    return StoredEvent::from_written(std::move(text), id_literal, at);
}

// The task-end event, its members copied from the report's text as the outbox keeps it.
StoredEvent task_end_event(const StoredReport& report, const nlohmann::json& skills) {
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
            writer.value(skills);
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

void ReportEventQueue::add(const StoredReport& stored, const nlohmann::json& report,
                           const nlohmann::json& installed_skills,
                           const nlohmann::json& skill_errors) {
    ++reports_;
    if (!measurement_.enabled) {
        return;
    }
    const nlohmann::json* agent_member = member_of(report, "agent");
    const auto agent = text_of(agent_member ? member_of(*agent_member, "name") : nullptr);
    if (!agent || *agent == "other") {
        return;
    }
    // Its task-end event still waits: the events of this report were made before.
    if (!queued_.insert(text_of(member_of(report, "id")).value_or(""))) {
        return;
    }
    queue_events(stored, report, installed_skills, skill_errors, std::string(*agent));
}

// The events of one report, appended to the queue; `seen` learns its skills.
void ReportEventQueue::queue_events(const StoredReport& stored, const nlohmann::json& report,
                                    const nlohmann::json& installed_skills,
                                    const nlohmann::json& skill_errors, const std::string& agent) {
    StoredMeasurementState& measurement = measurement_;
    const std::string rid(text_of(member_of(report, "id")).value_or(""));
    const std::int64_t at = signed_integer(member_of(report, "at")).value_or(0);

    // All three lists are keyed against `seen` as it was before this report.
    const auto in_seen = [&](const std::string& key) { return measurement.seen.contains(key); };
    const auto event_list = [&](const nlohmann::json& list) {
        std::set<std::string> taken;
        return collect_event_skills(list, in_seen, index_, taken);
    };
    const nlohmann::json* report_skills = member_of(report, "skills");
    nlohmann::json skills = event_list(report_skills ? *report_skills : nlohmann::json());
    nlohmann::json installed = event_list(installed_skills);
    nlohmann::json errors = event_list(skill_errors);

    for (nlohmann::json& skill : installed) {
        const std::string& key = skill["id"].get_ref<const std::string&>();
        measurement.seen.insert_or_assign(
            key, InventoryEntry{.agent = agent, .via = std::string(via_agent)});
        skill["installed_via"] = std::string(via_agent);
    }
    if (!installed.empty()) {
        measurement.queue.push_back(list_event("install", rid + "-install", at, agent, installed));
    }
    for (const nlohmann::json& skill : skills) {
        const std::string& key = skill["id"].get_ref<const std::string&>();
        if (measurement.seen.contains(key)) {
            continue;
        }
        const auto via = text_of(member_of(skill, "installed_via"));
        measurement.seen.emplace(
            key, InventoryEntry{.agent = agent, .via = std::string(via.value_or(via_elsewhere))});
    }
    if (!skills.empty()) {
        measurement.queue.push_back(
            list_event("skill_activated", rid + "-active", at, agent, skills));
    }
    measurement.queue.push_back(task_end_event(stored, skills));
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
        events.add(StoredReport(*added.report), *added.report, added.installed_skills,
                   added.skill_errors);
    }
    return std::move(events).finish();
}

} // namespace zuv::reports::measurement
