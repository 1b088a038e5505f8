#pragma once
// The members of an error reply that the interface reads besides the code ("findings", "pick",
// "slug", "wait"), copied unchanged.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::site {

// The members of `body` (an object) whose key is exactly one of the four, with their values
// as given, in ascending key order; empty for any other value.
std::vector<std::pair<std::string, nlohmann::json>> select_error_detail(const nlohmann::json& body);

} // namespace zuv::site
