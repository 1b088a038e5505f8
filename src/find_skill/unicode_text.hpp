#pragma once
// The Unicode rules Find Skill's texts are judged by: characters are code points, a letter or
// digit is Alphabetic or Numeric (Nd, Nl, No), white space is White_Space, and lower case is
// full lower-casing without a language's tailoring. The texts are valid UTF-8.

#include <string>
#include <string_view>

#include "text/white_space.hpp"

namespace zuv::find_skill {

std::u32string code_points(std::string_view text);
std::string utf8_text(std::u32string_view characters);

bool is_letter_or_digit(char32_t c);
using text::is_white_space;

// Full lower-casing: one character may become several ("İ" gives "i̇").
std::string lower_case(std::string_view text);

using text::split_white_space;
using text::trim_white_space;

} // namespace zuv::find_skill
