#pragma once
// A repository file as the interface previews it: GitHub's contents reply of one file (or its
// README reply) turned into {"path","size","text","url"} when the file is a plain, small,
// UTF-8 text; otherwise the Turkish text that says why not.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::source {

// A preview holds at most this many bytes, declared and decoded.
inline constexpr std::size_t preview_limit = 524'288;

// RFC 4648 base64 of the standard alphabet, "=" padding required, no stray bits in the last
// character and nothing else in the text; none otherwise.
std::optional<std::string> decode_base64(std::string_view text);

[[nodiscard]] std::expected<nlohmann::json, std::string> file_preview(const nlohmann::json& reply);

} // namespace zuv::source
