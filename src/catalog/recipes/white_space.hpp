#pragma once
// Unicode white space in page texts: commands split into words, names that must hold none.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::catalog {

// The byte length of the white-space character at the start of `text`, or 0 when it starts
// with anything else (or is not valid UTF-8 there).
std::size_t white_space_length(std::string_view text);

bool contains_white_space(std::string_view text);

// The runs of non-white-space characters, in order.
std::vector<std::string_view> split_white_space(std::string_view text);

} // namespace zuv::catalog
