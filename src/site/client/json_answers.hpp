#pragma once
// Small JSON values that command bodies answer or send: one text as a JSON string literal, a
// list of texts as a JSON array.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::site {

// The text as one JSON string literal (quotes; `"`, `\` and control characters escaped; all
// else unchanged).
std::string encode_json_string(std::string text);

// A JSON array of the texts, in order.
nlohmann::json make_json_string_array(const std::vector<std::string>& texts);

} // namespace zuv::site
