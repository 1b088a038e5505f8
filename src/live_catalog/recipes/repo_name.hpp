#pragma once
// The owner/repo form of a GitHub repository named by the live catalogue.

#include <string_view>

namespace zuv::catalog {

// At most 200 bytes, exactly one "/", both sides non-empty, neither "." nor "..", every other
// byte an ASCII letter, digit, ".", "_" or "-".
bool repo_name_valid(std::string_view repo);

} // namespace zuv::catalog
