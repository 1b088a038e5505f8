/*
 * Turns follow replies into records and back through each record's json_schema, so a field added
 * there is both read and written here.
 */
#include "site/official/records/follow_records.hpp"

#include "json/record.hpp"
#include "site/official/records/reply_depth.hpp"

namespace zuv::site::official {

std::expected<FollowState, json::Error> deserialize_follow_state(std::string_view body) {
    return json::read<FollowState>(body, json::strict(reply_depth));
}

// The array form goes by schema order: `[true,5]` reads as following true, followers 5.
std::expected<FollowResult, json::Error> deserialize_follow_result(std::string_view body) {
    return json::read<FollowResult>(body, json::strict(reply_depth));
}

std::string serialize_follow_state(const FollowState& state) {
    return json::dump(state);
}

std::string serialize_follow_result(const FollowResult& result) {
    return json::dump(result);
}

} // namespace zuv::site::official
