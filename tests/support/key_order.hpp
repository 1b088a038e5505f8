#pragma once
// The keys of a JSON object in the order they stand in its text, for tests of written order
// (a generic nlohmann::json would sort them).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::testing {

inline std::vector<std::string> keys_of(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

} // namespace zuv::testing
