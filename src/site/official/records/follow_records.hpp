#pragma once
// The replies of api/follows, which are also the answers: whom the signed-in user follows among
// the people asked for (and the user's own key), and the state after a follow or an unfollow.
// Each is read strictly from the reply text, by key or as the array of its fields.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"
#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::official {

struct FollowState {
    std::vector<std::string> following;
    std::optional<std::string> me;
};

constexpr auto json_schema(json::tag<FollowState>) {
    using namespace zuv::json;
    return record<FollowState>(
               "FollowState",
               with_reader("following", &FollowState::following, read_lenient_text_list),
               defaulted("me", &FollowState::me))
        .allow_array();
}

struct FollowResult {
    bool following = false;
    std::int64_t followers = 0;
};

constexpr auto json_schema(json::tag<FollowResult>) {
    using namespace zuv::json;
    return record<FollowResult>(
               "FollowResult",
               with_reader("following", &FollowResult::following, read_lenient_flag),
               with_reader("followers", &FollowResult::followers, read_lenient_integer_or_zero))
        .allow_array();
}

[[nodiscard]] std::expected<FollowState, json::Error>
deserialize_follow_state(std::string_view body);
[[nodiscard]] std::expected<FollowResult, json::Error>
deserialize_follow_result(std::string_view body);
[[nodiscard]] std::string serialize_follow_state(const FollowState& state);
[[nodiscard]] std::string serialize_follow_result(const FollowResult& result);

} // namespace zuv::site::official
