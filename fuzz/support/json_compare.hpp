#pragma once
// Comparing generic JSON values more strictly than nlohmann's operator== (which finds 1 equal to
// 1.0): the kinds must agree throughout and floats must have the same bits.

#include <cstddef>

#include <nlohmann/json.hpp>

namespace zuv::fuzz {

// Same kinds, integers of the same value and signedness, floats of the same bits, objects with
// the same keys and values, arrays in the same order.
bool identical(const nlohmann::json& a, const nlohmann::json& b);

// As identical, except where nlohmann reads a text differently by design: it holds "-0" as the
// integer 0, where the toolkit (as serde_json) holds the float -0.0.
bool same_as_nlohmann(const nlohmann::json& ours, const nlohmann::json& theirs);

// The deepest nesting of arrays and objects in the value (0 for a scalar); counted without
// recursion, so that values deeper than any stack can take are measured too.
std::size_t nesting_depth(const nlohmann::json& value);

} // namespace zuv::fuzz
