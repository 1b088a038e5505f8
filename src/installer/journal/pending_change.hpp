#pragma once
// The journal of one agent change, pending-agent-change.json in the data folder: what the
// change is, the install record it is about, the history entry it will make and enough about
// the files to tell afterwards whether the change took place.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "installer/records/activity_action.hpp"
#include "json/schema.hpp"
#include "storage/install_records.hpp"

namespace zuv::installer {

// An edit of an agent's configuration file: the SHA-256 of its bytes before and after, none
// when the file did not exist or the edit deletes it.
struct ConfigChange {
    std::optional<std::string> before;
    std::optional<std::string> after;

    bool operator==(const ConfigChange&) const = default;
};

// A skill folder move: the second folder of the move (the staging folder of an install, the
// ".zuv-remove-" folder of a removal, the folder in `disabled` of a disable or enable).
struct SkillChange {
    std::string working;

    bool operator==(const SkillChange&) const = default;
};

struct Change : std::variant<ConfigChange, SkillChange> {
    using variant::variant;
};

// Both digests always written, null when none; either may be missing when read.
constexpr auto json_schema(json::tag<ConfigChange>) {
    return json::record<ConfigChange>("Change::Config",
                                      json::optional("before", &ConfigChange::before),
                                      json::optional("after", &ConfigChange::after));
}

constexpr auto json_schema(json::tag<SkillChange>) {
    return json::record<SkillChange>("Change::Skill",
                                     json::required("working", &SkillChange::working));
}

// {"Config": {...}} or {"Skill": {...}}: exactly one member named after the variant.
constexpr auto json_schema(json::tag<Change>) {
    using json::alternative;
    return json::externally_tagged<Change>("Change", alternative<ConfigChange>("Config"),
                                           alternative<SkillChange>("Skill"));
}

struct PendingChange {
    ActivityAction action = ActivityAction::install;
    std::string activity_id; // becomes the history entry's id
    std::string at;          // when the journal was built; becomes the entry's `at`
    storage::Installed record;
    Change change;
    // A repair's install: the id of the record it takes the place of. That record stays in
    // state.json until the commit drops it in the same save that adds the new one, so the pair
    // of item and agent always has exactly one record.
    std::optional<std::string> replaces{};

    bool operator==(const PendingChange&) const = default;
};

// Five required members, written compact in this order, then `replaces` only when set (so a
// journal without it reads as before); unknown members are skipped.
constexpr auto json_schema(json::tag<PendingChange>) {
    using json::optional;
    using json::required;
    return json::record<PendingChange>(
        "PendingChange", required("action", &PendingChange::action),
        required("activity_id", &PendingChange::activity_id), required("at", &PendingChange::at),
        required("record", &PendingChange::record), required("change", &PendingChange::change),
        optional("replaces", &PendingChange::replaces).omit_if_absent());
}

inline constexpr std::string_view pending_change_file_name = "pending-agent-change.json";

std::filesystem::path pending_change_path(const std::filesystem::path& data_dir);

// A journal about a copy of the record, with a new activity id and `at` now (in that order);
// fails only when the system's random source does. `replaces`: see PendingChange.
[[nodiscard]] std::expected<PendingChange, std::string>
build_pending_change(ActivityAction action, const storage::Installed& record, Change change,
                     std::optional<std::string> replaces = std::nullopt);

// The journal's compact JSON; "path contains invalid UTF-8 characters" when the record's path
// or the working folder is no UTF-8 text.
[[nodiscard]] std::expected<std::string, std::string>
pending_change_json(const PendingChange& journal);

// The journal read from its file's bytes, or the reader's error text (which ends " at line L
// column C").
[[nodiscard]] std::expected<PendingChange, std::string> read_pending_change(std::string_view bytes);

} // namespace zuv::installer
