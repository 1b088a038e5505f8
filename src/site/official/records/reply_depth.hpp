#pragma once

#include <cstddef>

namespace zuv::site::official {

// The official replies nest at most 127 arrays and objects; a 128th level fails the reply.
inline constexpr std::size_t reply_depth = 127;

} // namespace zuv::site::official
