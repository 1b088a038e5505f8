#pragma once

#include <cstddef>

namespace zuv::site::official {

// The official replies nest at most 127 arrays and objects; a 128th level fails the reply.
inline constexpr std::size_t reply_depth = 127;
// An element of a page's list, read on its own once the page stood within that limit.
inline constexpr std::size_t element_depth = reply_depth;

} // namespace zuv::site::official
