#pragma once
// measurement.json in the private reports folder: whether measurement sharing is on, what the
// user's agents have installed, every item whose install or use was shared, the events waiting
// for upload and the uploader's timers; and measurement-projects.json, the project folders
// Find Skill inspected while sharing was on. Every writer loads, changes and saves while holding
// the reports lock; no copy is kept between calls.
//
// Written pretty with two spaces, keys in the order below, the maps in byte order of their keys
// and every event's keys in ascending order. A missing, unreadable or faulty file (an inventory
// entry without `agent` or `via` included) reads as the default state: sharing off.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/schema.hpp"
#include "reports/identity.hpp"
#include "reports/measurement/stored_event.hpp"
#include "reports/reports_state.hpp"
#include "storage/atomic_write.hpp"

namespace zuv::reports::measurement {

// How an item came into an agent.
inline constexpr std::string_view via_app = "uygulama";   // installed through this program
inline constexpr std::string_view via_agent = "otonom";   // by an agent during a task
inline constexpr std::string_view via_elsewhere = "elle"; // some other way

struct InventoryEntry {
    std::string agent; // a report id (canonical_agent_id)
    std::string via;

    bool operator==(const InventoryEntry&) const = default;
};

constexpr auto json_schema(json::tag<InventoryEntry>) {
    using json::required;
    return json::record<InventoryEntry>("InventoryEntry", required("agent", &InventoryEntry::agent),
                                        required("via", &InventoryEntry::via));
}

// One queued event: a JSON object, its keys kept in ascending order.
using MeasurementEvent = nlohmann::json;

template <class Event>
struct BasicMeasurementState {
    bool enabled = false;
    bool deletion_pending = false;
    std::map<std::string, InventoryEntry> inventory;
    std::map<std::string, InventoryEntry> seen;
    std::vector<Event> queue; // oldest first
    std::uint64_t batch_len = 0;
    std::uint32_t attempt = 0;
    std::int64_t next_attempt_at = 0;
    std::int64_t forgotten_at = 0;

    bool operator==(const BasicMeasurementState&) const = default;
};

// The events as generic values: for the commands and hooks that add or read a few.
using MeasurementState = BasicMeasurementState<MeasurementEvent>;
// The events as their compact text: for the ingest and the upload, which carry the whole
// queue and read only each event's id and time. Both read and write the same file.
using StoredMeasurementState = BasicMeasurementState<StoredEvent>;

template <class Event>
constexpr auto json_schema(json::tag<BasicMeasurementState<Event>>) {
    using json::defaulted;
    using State = BasicMeasurementState<Event>;
    return json::record<State>("MeasurementState", defaulted("enabled", &State::enabled),
                               defaulted("deletion_pending", &State::deletion_pending),
                               defaulted("inventory", &State::inventory),
                               defaulted("seen", &State::seen), defaulted("queue", &State::queue),
                               defaulted("batch_len", &State::batch_len),
                               defaulted("attempt", &State::attempt),
                               defaulted("next_attempt_at", &State::next_attempt_at),
                               defaulted("forgotten_at", &State::forgotten_at));
}

inline constexpr std::string_view measurement_file = "measurement.json";
inline constexpr std::string_view measurement_projects_file = "measurement-projects.json";

inline constexpr std::string_view deletion_pending_text =
    "Wait for the measurement deletion to finish.";
inline constexpr std::string_view sharing_off_text = "Measurement sharing is off.";
inline constexpr std::string_view not_seen_text =
    "No shared install or use was found for this skill.";

// The ids of new events: a fresh version-4 UUID each, or the random source's text. Tests give
// their own.
using EventIds = std::function<std::expected<std::string, std::string>()>;
EventIds random_event_ids();

MeasurementState load_measurement_state(const ReportsState& state);
StoredMeasurementState load_stored_measurement_state(const ReportsState& state);
// The serialiser's or the atomic writer's text on failure. Both forms write the same bytes for
// the same state.
[[nodiscard]] std::expected<void, std::string>
save_measurement_state(const ReportsState& state, const MeasurementState& measurement);
[[nodiscard]] std::expected<void, std::string>
save_measurement_state(const ReportsState& state, const StoredMeasurementState& measurement);
// The same save with the new file flushed to the disk beside measurement.json, put in its place
// by commit().
[[nodiscard]] std::expected<storage::PreparedReplacement, std::string>
prepare_measurement_state(const ReportsState& state, const StoredMeasurementState& measurement);

// {"agent", "at", "id", "skills": [{"id": key, "installed_via": via}], "type"}.
[[nodiscard]] std::expected<MeasurementEvent, std::string>
make_measurement_event(std::string_view type, std::string_view key, const InventoryEntry& entry,
                       std::int64_t at, const EventIds& ids);

// Switches sharing; refused on while a deletion is pending. Answers the status read afresh.
[[nodiscard]] std::expected<MeasurementStatus, std::string>
set_measurement_flag(const ReportsState& state, bool enabled);

// One "feedback" event for a key in `seen`, its agent replaced by the given one when that is a
// known agent.
[[nodiscard]] std::expected<void, std::string>
queue_feedback_event(const ReportsState& state, std::string_view key,
                     const std::optional<std::string>& agent_id, bool useful, std::int64_t now_ms,
                     const EventIds& ids = random_event_ids());

// An install through the program, while sharing is on and the agent is a known one: one
// "install" event, and the key's inventory and seen entries set to (agent, "uygulama").
[[nodiscard]] std::expected<void, std::string>
record_app_install(const ReportsState& state, std::string_view key, std::string_view agent_id,
                   std::int64_t now_ms, const EventIds& ids = random_event_ids());

// While sharing is on, the folder added to measurement-projects.json unless the same path is
// there already.
[[nodiscard]] std::expected<void, std::string>
remember_measurement_project(const ReportsState& state, const std::filesystem::path& folder);

// Never fails: a missing or faulty file is an empty list.
std::vector<std::filesystem::path> load_measurement_projects(const ReportsState& state);

// A missing file is success.
[[nodiscard]] std::expected<void, std::string>
remove_measurement_projects(const ReportsState& state);

// Report upload switched; refused on while a deletion is pending. Answers the new flag.
[[nodiscard]] std::expected<bool, std::string> set_report_upload_flag(const ReportsState& state,
                                                                      bool enabled);

} // namespace zuv::reports::measurement
