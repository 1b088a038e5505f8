/*
 * Loads and saves the two measurement files and makes the small edits to them: the sharing switch,
 * feedback, installs made through the program and remembered project folders. Edits of
 * measurement.json pass through change_state, where a callback alters the loaded state and its
 * answer decides whether a save follows, so a refused or idle change leaves the file untouched.
 * Events are built in one place and added at the back of the queue, from which the uploader takes
 * them at the front. The report upload flag is switched here too because a pending deletion blocks
 * it in the same way.
 */
#include "reports/measurement/state.hpp"

#include <algorithm>
#include <utility>

#include "json/record.hpp"
#include "platform/uuid.hpp"
#include "reports/ids.hpp"
#include "reports/private_file.hpp"
#include "reports/report_settings.hpp"
#include "storage/created/same_path.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::reports::measurement {
namespace {

// Loads, changes and saves: the change answers false when there is nothing to save.
template <class Change>
std::expected<void, std::string> change_state(const ReportsState& state, Change&& change) {
    // The load and the save are separate steps, so the reports lock has to be held across both; an
    // edit saved by somebody else in between would be overwritten.
    MeasurementState measurement = load_measurement_state(state);
    // The callback edits this local copy. On an error or a false answer the copy is dropped, so a
    // change that stops halfway leaves no trace in the file.
    auto changed = std::forward<Change>(change)(measurement);
    if (!changed) {
        return std::unexpected(changed.error());
    }
    if (!*changed) {
        return {};
    }
    return save_measurement_state(state, measurement);
}

// The file's text, laid out in room made for it at once: a long queue runs to megabytes, which
// the text would otherwise reach by copying itself over and over as it grows.
std::string pretty_text(const StoredMeasurementState& measurement) {
    // Each event laid out pretty at the queue's depth takes about twice its compact text;
    // the rest of the state is small beside a long queue.
    constexpr std::size_t room_besides_queue = 4096;
    std::size_t room = room_besides_queue;
    for (const StoredEvent& event : measurement.queue) {
        // Three events of 200 bytes reserve 4096 + 3 * 400 = 5296 bytes. The estimate may fall
        // short without harm, since the string still grows when it has to.
        room += 2 * event.text().size();
    }
    std::string text;
    text.reserve(room);
    json::write(measurement, text, json::Style::pretty);
    return text;
}

} // namespace

// The returned function holds no state, so it can be copied freely and outlive this call; each
// call of it draws a new id.
EventIds random_event_ids() {
    return [] { return platform::new_uuid_v4(); };
}

MeasurementState load_measurement_state(const ReportsState& state) {
    return read_private_record<MeasurementState>(state, measurement_file);
}

StoredMeasurementState load_stored_measurement_state(const ReportsState& state) {
    return read_private_record<StoredMeasurementState>(state, measurement_file);
}

std::expected<void, std::string> save_measurement_state(const ReportsState& state,
                                                        const MeasurementState& measurement) {
    return write_private_record(state, measurement_file, measurement);
}

// Prepares the new file and commits it at once. A caller with work to do between the two calls
// prepare_measurement_state itself; a failure there leaves the current file in place.
std::expected<void, std::string> save_measurement_state(const ReportsState& state,
                                                        const StoredMeasurementState& measurement) {
    auto prepared = prepare_measurement_state(state, measurement);
    if (!prepared) {
        return std::unexpected(std::move(prepared.error()));
    }
    return std::move(*prepared).commit();
}

std::expected<storage::PreparedReplacement, std::string>
prepare_measurement_state(const ReportsState& state, const StoredMeasurementState& measurement) {
    return prepare_private_file(state, measurement_file, pretty_text(measurement));
}

std::expected<MeasurementEvent, std::string>
make_measurement_event(std::string_view type, std::string_view key, const InventoryEntry& entry,
                       std::int64_t at, const EventIds& ids) {
    // Drawn first, so that a failing id source ends the call before anything is built and the
    // caller's queue stays as it was.
    auto id = ids();
    if (!id) {
        return std::unexpected(id.error());
    }
    MeasurementEvent event = MeasurementEvent::object();
    // The default nlohmann object is a sorted map, so the keys come out in ascending order
    // whatever the order of these assignments; a member added later, such as "useful", also lands
    // in its place.
    event["agent"] = entry.agent;
    event["at"] = at;
    event["id"] = std::move(*id);
    // json::array fixes the outer level as an array of one object; with plain braces nlohmann
    // would have to guess between an array and an object.
    event["skills"] = nlohmann::json::array(
        {nlohmann::json{{"id", std::string(key)}, {"installed_via", entry.via}}});
    event["type"] = std::string(type);
    return event;
}

std::expected<MeasurementStatus, std::string> set_measurement_flag(const ReportsState& state,
                                                                   bool enabled) {
    auto stored =
        change_state(state, [&](MeasurementState& measurement) -> std::expected<bool, std::string> {
            // Only switching on is held back. Switching off goes through during a deletion as
            // well.
            if (enabled && measurement.deletion_pending) {
                return std::unexpected(std::string(deletion_pending_text));
            }
            if (measurement.enabled == enabled) {
                return false;
            }
            measurement.enabled = enabled;
            return true;
        });
    if (!stored) {
        return std::unexpected(stored.error());
    }
    // The status tells more than this state holds, such as whether the install is registered, so
    // it is read and not put together from the change.
    return read_measurement_status(state);
}

std::expected<void, std::string> queue_feedback_event(const ReportsState& state,
                                                      std::string_view key,
                                                      const std::optional<std::string>& agent_id,
                                                      bool useful, std::int64_t now_ms,
                                                      const EventIds& ids) {
    return change_state(
        state, [&](MeasurementState& measurement) -> std::expected<bool, std::string> {
            if (!measurement.enabled) {
                return std::unexpected(std::string(sharing_off_text));
            }
            // Looked up in seen and not in the inventory, so an item that has left the inventory
            // can still get feedback.
            const auto seen = measurement.seen.find(std::string(key));
            if (seen == measurement.seen.end()) {
                return std::unexpected(std::string(not_seen_text));
            }
            // A copy, so that naming another agent alters the event alone and not the stored
            // entry.
            InventoryEntry entry = seen->second;
            if (agent_id) {
                // An agent id that is not known is passed over without an error, and the agent
                // recorded in seen stays.
                if (auto canonical = canonical_agent_id(*agent_id)) {
                    entry.agent = std::string(*canonical);
                }
            }
            auto event = make_measurement_event("feedback", key, entry, now_ms, ids);
            if (!event) {
                return std::unexpected(event.error());
            }
            (*event)["useful"] = useful;
            // Added at the back because the first batch_len events may be a batch whose answer was
            // lost; they have to stay in place for the retry to send the same ones.
            measurement.queue.push_back(std::move(*event));
            return true;
        });
}

std::expected<void, std::string> record_app_install(const ReportsState& state, std::string_view key,
                                                    std::string_view agent_id, std::int64_t now_ms,
                                                    const EventIds& ids) {
    // Resolved before the load, so an unknown agent costs no file access and counts as success.
    const std::optional<std::string_view> agent = canonical_agent_id(agent_id);
    if (!agent) {
        return {};
    }
    return change_state(
        state, [&](MeasurementState& measurement) -> std::expected<bool, std::string> {
            if (!measurement.enabled) {
                return false;
            }
            const InventoryEntry entry{.agent = std::string(*agent), .via = std::string(via_app)};
            auto event = make_measurement_event("install", key, entry, now_ms, ids);
            if (!event) {
                return std::unexpected(event.error());
            }
            measurement.queue.push_back(std::move(*event));
            // The event and both entries go out in one save, so the file does not hold one without
            // the others. A later install under the same key replaces the agent and the way
            // recorded before.
            measurement.inventory.insert_or_assign(std::string(key), entry);
            measurement.seen.insert_or_assign(std::string(key), entry);
            return true;
        });
}

std::expected<void, std::string> remember_measurement_project(const ReportsState& state,
                                                              const std::filesystem::path& folder) {
    if (!load_measurement_state(state).enabled) {
        return {};
    }
    std::vector<std::filesystem::path> projects = load_measurement_projects(state);
    // Compared as paths and not as text; when same_path matches, the spelling stored first stays.
    if (std::ranges::any_of(projects, [&](const std::filesystem::path& stored) {
            return storage::same_path(stored, folder);
        })) {
        return {};
    }
    // A POSIX path may hold bytes that are not UTF-8, while a JSON string may not, so such a name
    // is refused before it reaches the serialiser.
    if (!text::is_well_formed_utf8(folder.native())) {
        return std::unexpected(std::string("The folder's name is not valid UTF-8."));
    }
    std::vector<std::string> texts;
    texts.reserve(projects.size() + 1);
    for (const std::filesystem::path& stored : projects) {
        texts.push_back(stored.native());
    }
    texts.push_back(folder.native());
    return write_private_record(state, measurement_projects_file, texts);
}

std::vector<std::filesystem::path> load_measurement_projects(const ReportsState& state) {
    const auto texts =
        read_private_record<std::vector<std::string>>(state, measurement_projects_file);
    // A string iterator cannot become a path, so the braces choose the range constructor, which
    // makes one path of each text.
    return {texts.begin(), texts.end()};
}

std::expected<void, std::string> remove_measurement_projects(const ReportsState& state) {
    return remove_private_file(state, measurement_projects_file);
}

std::expected<bool, std::string> set_report_upload_flag(const ReportsState& state, bool enabled) {
    // Switching off must pass even while a deletion is pending: run_deletion does exactly that as
    // its first step.
    if (enabled && read_measurement_status(state).deletionPending) {
        return std::unexpected(std::string(deletion_pending_text));
    }
    // The whole settings record is loaded and saved back, so the settings beside this flag keep
    // their values.
    ReportSettings settings = load_report_settings(state);
    settings.upload = enabled;
    if (auto saved = save_report_settings(state, settings); !saved) {
        return std::unexpected(saved.error());
    }
    return enabled;
}

} // namespace zuv::reports::measurement
