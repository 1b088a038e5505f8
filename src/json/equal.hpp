#pragma once
// Structural equality of generic values, as the health check and the configuration edits
// compare an MCP entry with the one the program wrote.
//
//   json_equal({{"a", 1}, {"b", 2}}, {{"b", 2}, {"a", 1}}) // true: member order does not count
//   json_equal(1, 1.0)                                     // false, where nlohmann's == says true

#include <nlohmann/json_fwd.hpp>

namespace zuv::json {

// Same kind all through, objects with the same members whatever their order, arrays with equal
// elements in the same order, equal texts and booleans. Numbers: an integer equals an integer of
// the same value (signed or unsigned alike), a float a float that compares equal; an integer
// never equals a float.
bool json_equal(const nlohmann::json& a, const nlohmann::json& b);

} // namespace zuv::json
