#pragma once
// The installer's form of a GitHub repository in a recipe. (Live pages and pin checks also
// bound the text to 200 bytes: repo_name_valid of the live rows.)

#include <string_view>

namespace zuv::catalog {

// Exactly one "/", both sides non-empty, neither "." nor "..", every other byte an ASCII
// letter, digit, ".", "_" or "-"; no bound on the length.
bool repo_parts_valid(std::string_view repo);

} // namespace zuv::catalog
