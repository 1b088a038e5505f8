#pragma once
// The forms of the Git names that are placed into GitHub request paths and install recipes.

#include <string>
#include <string_view>

#include "text/ascii_case.hpp"

namespace zuv::catalog {

// A branch, tag or commit name: 1 to 200 bytes of ASCII letters, digits, "-", ".", "/" and
// "_", without "..", neither beginning nor ending with "/".
bool git_ref_valid(std::string_view ref);

// A full commit id: exactly 40 hexadecimal digits of either case.
bool full_revision_valid(std::string_view revision);

// ASCII letters lower-cased, every other byte kept.
using text::ascii_lower;

} // namespace zuv::catalog
