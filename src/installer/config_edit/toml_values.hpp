#pragma once
// Between an MCP entry (a JSON object) and the TOML values that Codex's configuration holds.

#include <nlohmann/json.hpp>

#include <toml++/toml.h>

namespace zuv::installer {

// A JSON array of arguments as a TOML array: each string element becomes a TOML string, other
// elements are left out. Anything but an array gives an empty array.
toml::array json_strings_to_toml(const nlohmann::json& array);

// Whether `args` has as many elements as the entry's `args` and each is a string equal, byte
// for byte, to the entry's string at the same place.
bool toml_args_match(const nlohmann::json& entry, const toml::array& args);

} // namespace zuv::installer
