#pragma once
// A video link that a product page can show: a YouTube watch, shorts or embed link, or a
// short link, whose video id is 11 letters, digits, "-" or "_".

#include <string_view>

namespace zuv::site::upload {

// YouTube's web host and short-link host, bare (without a subdomain).
inline constexpr std::string_view youtube_web_host = "youtube.com";
inline constexpr std::string_view youtube_short_host = "youtu.be";

// The text parsed as an absolute URL; its host without leading "www." and then "m."; on the
// web host the id is the first "v" query pair (form-decoded), else the piece after "/shorts/"
// or "/embed/"; on the short host the path without its leading "/".
[[nodiscard]] bool is_video_link(std::string_view text);

} // namespace zuv::site::upload
