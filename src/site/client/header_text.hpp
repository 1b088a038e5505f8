#pragma once
// Header values as the site client judges them: only tabs and " " to "~" may stand in one, so
// a space or a tab is all the white space a value can hold.

#include <string_view>

namespace zuv::site {

// Only tabs and the visible ASCII characters with the space.
bool is_header_text(std::string_view value);

// The value without spaces and tabs at either end.
std::string_view trim_header_blanks(std::string_view value);

} // namespace zuv::site
