/*
 * Reads a management reply as a free-form JSON value.
 */
#include "site/manage/reply_value.hpp"

#include "json/reader.hpp"

namespace zuv::site::manage {

std::expected<nlohmann::json, SiteError> parse_reply_value(const SiteResponse& reply) {
    // A cut body can be empty too, so it goes on to the error below instead of passing for null.
    if (reply.body.empty() && !reply.body_cut) {
        return nlohmann::json(nullptr);
    }
    json::Reader reader(reply.body, json::strict(127));
    nlohmann::json value;
    // With a repeated key the last value stands: {"a":1,"a":2} gives 2.
    if (reply.body_cut || !reader.read_value(value, json::RepeatedKeys::keep_last) ||
        !reader.finish()) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    return value;
}

} // namespace zuv::site::manage
