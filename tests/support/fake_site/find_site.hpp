#pragma once
// The fake site's Find Skill routes: "api/find" with `needs` ("q:type;q:type", `agent`
// optional) answers the suggestions of the catalogue fixture whose title or description holds
// a term (without regard to ASCII case); without `needs` it answers the find prompt record;
// "find/SKILL.md" is the find skill document.

#include <optional>
#include <string_view>

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

// The prompt record's text and the find skill document the routes serve.
inline constexpr std::string_view fake_find_prompt = "Name this project's needs as JSON.";
inline constexpr std::string_view fake_find_skill_document =
    "---\nname: zuv-find\ndescription: Names the needs of a project.\n---\n"
    "When asked \"ZUV find\", reply with {\"zuv_find\":1,\"needs\":[...]} only.\n";

// The answer of a find route; none for a path that is not one.
std::optional<SiteReply> answer_find_route(const SiteRequest& request);

} // namespace zuv::testing::fake_site
