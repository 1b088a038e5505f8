#pragma once
// A value the site may lack, as its JSON answers write it: the value, or null without one.

#include <optional>

#include <nlohmann/json.hpp>

namespace zuv::testing::fake_site {

template <class Value>
nlohmann::json optional_json(const std::optional<Value>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json();
}

} // namespace zuv::testing::fake_site
