/*
 * Builds a string literal with the JSON toolkit's writer and an array with nlohmann::json.
 */
#include "site/client/json_answers.hpp"

#include "json/writer.hpp"

namespace zuv::site {

std::string encode_json_string(std::string text) {
    std::string literal;
    // Two more for the quotes; escapes can still make it grow.
    literal.reserve(text.size() + 2);
    json::append_string(literal, text);
    return literal;
}

nlohmann::json make_json_string_array(const std::vector<std::string>& texts) {
    // Created as an array so that an empty list gives [] and not null.
    nlohmann::json array = nlohmann::json::array();
    for (const std::string& text : texts) {
        array.push_back(text);
    }
    return array;
}

} // namespace zuv::site
