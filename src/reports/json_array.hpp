#pragma once
// The JSON array the uploads send their items in: the report upload's `reports` and the
// measurement batches' `events`.

#include <span>

#include <nlohmann/json.hpp>

namespace zuv::reports {

// Copies of the values, in the same order.
nlohmann::json encode_json_array(std::span<const nlohmann::json> values);

} // namespace zuv::reports
