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

[[nodiscard]] std::expected<nlohmann::json, std::string> file_preview(const nlohmann::json& reply);

} // namespace zuv::source
