#pragma once
// The content of state.json: what the application did to the agents and the user's catalogue
// choices.

#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"
#include "json/schema.hpp"
#include "storage/install_records.hpp"
#include "storage/preferences.hpp"

namespace zuv::storage {

struct Store {
    std::vector<Installed> installed;   // in install order
    std::vector<Activity> history;      // newest first
    std::vector<std::string> favorites; // item ids in the order they were added
    Preferences preferences;
    // "clawhub:<owner>/<slug>@<version>" -> the archive's SHA-256 seen at the first install,
    // ordered by the keys' bytes
    std::map<std::string, std::string> pins;

    bool operator==(const Store&) const = default;
};

// Reading: one object; keys in any order, unknown keys skipped, a key twice refused, missing
// keys empty (default preferences), null or a wrong type anywhere refused.
constexpr auto json_schema(json::tag<Store>) {
    using json::defaulted;
    return json::record<Store>(
        "Store", defaulted("installed", &Store::installed), defaulted("history", &Store::history),
        defaulted("favorites", &Store::favorites), defaulted("preferences", &Store::preferences),
        defaulted("pins", &Store::pins).omit_if_empty());
}

// The store's file in the data folder.
inline constexpr std::string_view store_file_name = "state.json";

// The nesting limit of state.json.
inline constexpr std::size_t store_max_depth = 128;

// The bytes of state.json as a Store, or the reader's error (which ends " at line L column C").
[[nodiscard]] std::expected<Store, json::Error> read_store(std::string_view bytes);

// state.json's bytes: pretty-printed with two spaces, keys installed, history, favorites,
// preferences and pins (left out when empty), no newline at the end. Fails with "path contains
// invalid UTF-8 characters" when an install's path is no UTF-8 text.
[[nodiscard]] std::expected<std::string, std::string> write_store(const Store& store);

} // namespace zuv::storage
