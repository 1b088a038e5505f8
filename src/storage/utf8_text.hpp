#pragma once
// UTF-8 checks for texts that go into JSON files or are judged by their content.

#include <string_view>

namespace zuv::storage {

bool is_valid_utf8(std::string_view text);

// Valid UTF-8 made only of Unicode White_Space characters (the empty text included).
bool is_blank_text(std::string_view text);

} // namespace zuv::storage
