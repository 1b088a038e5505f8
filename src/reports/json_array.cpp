/*
 * Builds a JSON array from a span, giving [] rather than null when it is empty.
 */
#include "reports/json_array.hpp"

namespace zuv::reports {

nlohmann::json encode_json_array(std::span<const nlohmann::json> values) {
    nlohmann::json array = nlohmann::json::array();
    for (const nlohmann::json& value : values) {
        array.push_back(value);
    }
    return array;
}

} // namespace zuv::reports
