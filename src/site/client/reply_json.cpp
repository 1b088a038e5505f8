/*
 * Reads a reply body with the strict reader; a failed value or leftover input both end as none.
 */
#include "site/client/reply_json.hpp"

#include "json/reader.hpp"

namespace zuv::site {

std::optional<nlohmann::json> parse_reply_json(std::string_view body) {
    json::Reader reader(body, json::strict());
    nlohmann::json value;
    if (!reader.read_value(value, json::RepeatedKeys::keep_last) || !reader.finish()) {
        return std::nullopt;
    }
    return value;
}

} // namespace zuv::site
