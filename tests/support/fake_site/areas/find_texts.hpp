#pragma once
// The texts the fake site's find routes serve: the find prompt record's text and the find skill
// document.

#include <string_view>

namespace zuv::testing::fake_site {

inline constexpr std::string_view fake_find_prompt = "Name this project's needs as JSON.";
inline constexpr std::string_view fake_find_skill_document =
    "---\nname: zuv-find\ndescription: Names the needs of a project.\n---\n"
    "When asked \"ZUV find\", reply with {\"zuv_find\":1,\"needs\":[...]} only.\n";

} // namespace zuv::testing::fake_site
