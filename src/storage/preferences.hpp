#pragma once
// The interface preferences kept in the store: colour theme, list layout, target agent.

#include <string>

#include "json/schema.hpp"

namespace zuv::storage {

// The defaults are the initial values: "system", "grid", no target.
struct Preferences {
    std::string theme = "system"; // "system", "light" or "dark" when saved by the user
    std::string layout = "grid";  // "grid" or "list" when saved by the user
    std::string target;           // empty, or the id of a known agent

    bool operator==(const Preferences&) const = default;
};

Preferences default_preferences();

// Read from an object (each key once, others skipped, missing keys defaulted, values strings)
// or from an array of at most three strings in field order; written as an object.
constexpr auto json_schema(json::tag<Preferences>) {
    return json::record<Preferences>("Preferences", json::defaulted("theme", &Preferences::theme),
                                     json::defaulted("layout", &Preferences::layout),
                                     json::defaulted("target", &Preferences::target))
        .allow_array();
}

} // namespace zuv::storage
