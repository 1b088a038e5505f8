#pragma once
// Trimming by Unicode White_Space (ICU's property), the rule every text the program judges by
// its content uses: site fields, release notes, Find Skill's needs.

#include <string_view>

namespace zuv::storage {

// The text without Unicode White_Space at either end; an ill-formed byte is not white space.
std::string_view trim_white_space(std::string_view text);

} // namespace zuv::storage
