#pragma once
// The discussions' words as the site spells them: the topics' path and the channels.

#include <array>
#include <string_view>

namespace zuv::site::discussions {

inline constexpr std::string_view topics_path = "api/konular";
inline constexpr std::array<std::string_view, 6> channels = {"genel",     "yardim", "vitrin",
                                                             "benchmark", "fikir",  "duyuru"};

} // namespace zuv::site::discussions
