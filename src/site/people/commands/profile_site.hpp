#pragma once
// What the profile commands share: the site's profile path and the motto's length limit.

#include <cstddef>
#include <string_view>

namespace zuv::site::people {

inline constexpr std::string_view profile_path = "api/profil";
inline constexpr std::size_t motto_limit = 80; // UTF-16 units

} // namespace zuv::site::people
