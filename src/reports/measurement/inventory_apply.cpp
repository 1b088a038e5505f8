// The comparison half of the inventory step: a fresh scan against the stored inventory.

#include <utility>

#include "reports/measurement/inventory.hpp"

namespace zuv::reports::measurement {
namespace {

// A failure to read an agent's folders never looks like an uninstall.
void carry_over_failed(const MeasurementState& stored, InventoryScan& scan) {
    for (const auto& [key, entry] : stored.inventory) {
        if (scan.failed_agents.contains(entry.agent)) {
            scan.inventory.try_emplace(key, entry);
        }
    }
}

// The install event's entry: what the agent installed itself keeps that, where the disk alone
// would call it installed some other way.
const InventoryEntry& installed_as(const MeasurementState& stored, const std::string& key,
                                   const InventoryEntry& scanned) {
    const auto seen = stored.seen.find(key);
    if (seen != stored.seen.end() && seen->second.via == via_agent &&
        scanned.via == via_elsewhere) {
        return seen->second;
    }
    return scanned;
}

} // namespace

std::expected<void, std::string> apply_inventory_scan(const ReportsState& state, InventoryScan scan,
                                                      std::int64_t now_ms, const EventIds& ids) {
    MeasurementState measurement = load_measurement_state(state);
    if (!measurement.enabled) {
        return {};
    }
    carry_over_failed(measurement, scan);
    if (measurement.inventory == scan.inventory) {
        return {};
    }
    std::vector<MeasurementEvent> events;
    for (const auto& [key, entry] : scan.inventory) {
        if (measurement.inventory.contains(key)) {
            continue;
        }
        auto event = make_measurement_event("install", key, installed_as(measurement, key, entry),
                                            now_ms, ids);
        if (!event) {
            return std::unexpected(event.error());
        }
        events.push_back(std::move(*event));
    }
    for (const auto& [key, entry] : measurement.inventory) {
        if (scan.inventory.contains(key)) {
            continue;
        }
        auto event = make_measurement_event("uninstall", key, entry, now_ms, ids);
        if (!event) {
            return std::unexpected(event.error());
        }
        events.push_back(std::move(*event));
    }
    for (const auto& [key, entry] : scan.inventory) {
        measurement.seen.insert_or_assign(key, entry);
    }
    for (MeasurementEvent& event : events) {
        measurement.queue.push_back(std::move(event));
    }
    measurement.inventory = std::move(scan.inventory);
    return save_measurement_state(state, measurement);
}

} // namespace zuv::reports::measurement
