#include "reports/measurement/report_events.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/failpoints.hpp"
#include "reports/ids.hpp"
#include "reports/line_values.hpp"
#include "reports/measurement/state.hpp"
#include "reports/normalise.hpp"

namespace zuv::reports::measurement {
namespace {

// The report members the task-end event carries over as they are.
constexpr std::array<std::string_view, 15> task_end_members = {
    "id",     "at",    "agent", "model",       "app",  "os",    "task",  "outcome",
    "tokens", "turns", "tools", "duration_ms", "user", "flags", "checks"};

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

MeasurementEvent list_event(std::string_view type, const std::string& id, std::int64_t at,
                            const std::string& agent, nlohmann::json skills) {
    MeasurementEvent event = MeasurementEvent::object();
    event["agent"] = agent;
    event["at"] = at;
    event["id"] = id;
    event["skills"] = std::move(skills);
    event["type"] = std::string(type);
    return event;
}

MeasurementEvent task_end_event(const nlohmann::json& report, nlohmann::json skills) {
    MeasurementEvent event = MeasurementEvent::object();
    for (const std::string_view member : task_end_members) {
        if (const nlohmann::json* value = member_of(report, member)) {
            event[std::string(member)] = *value;
        }
    }
    event["skills"] = std::move(skills);
    event["type"] = "task_end";
    return event;
}

// The events of one report, appended to the queue; `seen` learns its skills.
void queue_report_events(MeasurementState& measurement, const NewReportLists& added,
                         const std::string& agent, const CatalogueKeyIndex* index) {
    const nlohmann::json& report = *added.report;
    const std::string rid(text_of(member_of(report, "id")).value_or(""));
    const std::int64_t at = signed_integer(member_of(report, "at")).value_or(0);

    // All three lists are keyed against `seen` as it was before this report.
    const auto in_seen = [&](const std::string& key) { return measurement.seen.contains(key); };
    const auto event_list = [&](const nlohmann::json& list) {
        std::set<std::string> taken;
        return collect_event_skills(list, in_seen, index, taken);
    };
    const nlohmann::json* report_skills = member_of(report, "skills");
    nlohmann::json skills = event_list(report_skills ? *report_skills : nlohmann::json());
    nlohmann::json installed = event_list(added.installed_skills);
    nlohmann::json errors = event_list(added.skill_errors);

    for (nlohmann::json& skill : installed) {
        const std::string& key = skill["id"].get_ref<const std::string&>();
        measurement.seen.insert_or_assign(
            key, InventoryEntry{.agent = agent, .via = std::string(via_agent)});
        skill["installed_via"] = std::string(via_agent);
    }
    if (!installed.empty()) {
        measurement.queue.push_back(
            list_event("install", rid + "-install", at, agent, std::move(installed)));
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
    measurement.queue.push_back(task_end_event(report, std::move(skills)));
    if (!errors.empty()) {
        measurement.queue.push_back(
            list_event("error", rid + "-error", at, agent, std::move(errors)));
    }
}

// The events after the first `kept` in ascending order of "at", stably; an event without an
// integer "at" goes first.
void order_after_batch(std::vector<MeasurementEvent>& queue, std::size_t kept) {
    struct Timed {
        std::optional<std::int64_t> at;
        MeasurementEvent event;
    };
    std::vector<Timed> rest;
    rest.reserve(queue.size() - kept);
    for (auto event = queue.begin() + static_cast<std::ptrdiff_t>(kept); event != queue.end();
         ++event) {
        rest.push_back(Timed{signed_integer(member_of(*event, "at")), std::move(*event)});
    }
    std::ranges::stable_sort(rest, [](const Timed& a, const Timed& b) { return a.at < b.at; });
    queue.resize(kept);
    for (Timed& timed : rest) {
        queue.push_back(std::move(timed.event));
    }
}

} // namespace

std::expected<void, std::string> derive_report_events(const ReportsState& state,
                                                      std::span<const NewReportLists> reports,
                                                      const SkillKeyContext& context) {
    MeasurementState measurement = load_measurement_state(state);
    if (reports.empty() || !measurement.enabled) {
        return {};
    }
    std::unordered_set<std::string> queued;
    for (const MeasurementEvent& event : measurement.queue) {
        if (const auto id = text_of(member_of(event, "id"))) {
            queued.emplace(*id);
        }
    }
    const CatalogueKeyIndex* index = context.catalogue_keys.get();
    for (const NewReportLists& added : reports) {
        const nlohmann::json* agent_member = member_of(*added.report, "agent");
        const auto agent = text_of(agent_member ? member_of(*agent_member, "name") : nullptr);
        if (!agent || *agent == "other") {
            continue;
        }
        // Its task-end event still waits: the events of this report were made before.
        if (!queued.emplace(text_of(member_of(*added.report, "id")).value_or("")).second) {
            continue;
        }
        queue_report_events(measurement, added, std::string(*agent), index);
    }
    const std::size_t kept = static_cast<std::size_t>(
        std::min<std::uint64_t>(measurement.queue.size(), measurement.batch_len));
    order_after_batch(measurement.queue, kept);
    if (platform::failpoint_fires("ingest.measurement")) {
        return std::unexpected(std::string("failpoint ingest.measurement"));
    }
    return save_measurement_state(state, measurement);
}

} // namespace zuv::reports::measurement
