#pragma once
// The two text measures of release notes and versions: Unicode White_Space at the ends, and a
// length in Unicode scalar values.

#include <cstddef>
#include <string_view>

#include "text/white_space.hpp"

namespace zuv::app_update {

using text::trim_white_space;

// The longest start of the text of at most `count` scalar values.
std::string_view first_scalar_values(std::string_view text, std::size_t count);

} // namespace zuv::app_update
