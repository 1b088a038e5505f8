#pragma once
// The owner/repo form of a GitHub repository named by the live catalogue.

#include <string_view>

namespace zuv::catalog {

// Exactly one "/", both sides non-empty, neither "." nor "..", every other byte an ASCII
// letter, digit, ".", "_" or "-" (the installer's rule).
bool repo_parts_valid(std::string_view repo);

// The same within at most 200 bytes: at most 200 bytes, exactly one "/", both sides non-empty,
// neither "." nor "..", every other byte an ASCII letter, digit, ".", "_" or "-".
bool repo_name_valid(std::string_view repo);

} // namespace zuv::catalog
