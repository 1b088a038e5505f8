#pragma once
// Splitting a text at one separator character.

#include <string_view>
#include <vector>

namespace zuv::text {

// The parts between separators, in order, empty ones included: a text without the separator
// is one part, and a separator at either end or doubled gives an empty part there.
[[nodiscard]] std::vector<std::string_view> split_to_list(std::string_view text, char separator);

} // namespace zuv::text
