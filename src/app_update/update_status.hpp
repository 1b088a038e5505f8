#pragma once
// What the interface reads and sets of the update state: the status, the automatic-install
// switch and the stamp of a check that reached the manifest.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "app_update/release.hpp"
#include "app_update/update_record.hpp"
#include "app_update/update_state.hpp"
#include "json/schema.hpp"

namespace zuv::app_update {

struct UpdateStatus {
    bool supported = false;
    std::optional<std::string> reason{};
    std::string current;
    bool autoInstall = true;
    std::optional<std::uint64_t> lastChecked{};
    std::vector<Attempt> attempts{};
    std::optional<Release> justUpdated{}; // its date is always none
    std::optional<Release> ready{};       // the saved download; none when unsupported
};

constexpr auto json_schema(json::tag<UpdateStatus>) {
    using namespace json;
    return record<UpdateStatus>("UpdateStatus", required("supported", &UpdateStatus::supported),
                                defaulted("reason", &UpdateStatus::reason),
                                required("current", &UpdateStatus::current),
                                defaulted("auto", &UpdateStatus::autoInstall),
                                defaulted("lastChecked", &UpdateStatus::lastChecked),
                                defaulted("attempts", &UpdateStatus::attempts),
                                defaulted("justUpdated", &UpdateStatus::justUpdated),
                                defaulted("ready", &UpdateStatus::ready));
}

// Milliseconds since 1970-01-01 UTC; 0 for a clock before 1970.
[[nodiscard]] std::uint64_t now_in_milliseconds();

[[nodiscard]] UpdateStatus build_update_status(AppUpdateState& state);

// Sets `auto` and saves the record under its lock; answers the stored flag. Fails with
// "Update record is unavailable." (a poisoned lock, nothing changed) or the save's text (the
// new value stays in memory).
[[nodiscard]] std::expected<bool, std::string> set_auto_update(AppUpdateState& state, bool enabled);

// Stamps `lastChecked` with now and saves the record under its lock; answers the record.
[[nodiscard]] std::expected<Record, std::string> mark_update_checked(AppUpdateState& state);

} // namespace zuv::app_update
