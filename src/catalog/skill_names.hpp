#pragma once
// The name rules of install recipes: a skill's folder name and a registry owner's account.

#include <string_view>

namespace zuv::catalog {

// 1 to 64 bytes of "a" to "z", "0" to "9" and "-", neither beginning nor ending with "-" and
// without "--".
bool skill_name_valid(std::string_view name);

// 1 to 64 bytes of ASCII letters (either case), digits, "-" and "_".
bool check_owner_name(std::string_view owner);

} // namespace zuv::catalog
