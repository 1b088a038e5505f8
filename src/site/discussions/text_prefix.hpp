#pragma once
// The first characters of a text (Unicode scalar values, not bytes), after trimming its white
// space, as the site's search boxes take them.

#include <cstddef>
#include <string>
#include <string_view>

namespace zuv::site::discussions {

// The text trimmed of Unicode White_Space at both ends, then cut after `limit` scalar values;
// the cut is not trimmed again. The text is well-formed UTF-8 (it came from a JSON string).
std::string trimmed_prefix(std::string_view text, std::size_t limit);

} // namespace zuv::site::discussions
