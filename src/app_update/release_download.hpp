#pragma once
// The download of the program file a release names: one GET within the handle's time limit,
// the body kept in memory up to a cap, each piece reported as it comes, then the signature
// checked against the configured key (update_signature.hpp).

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app_update/update_handle.hpp"

namespace zuv::app_update {

// The largest program file taken: a larger declared length is refused unread, a longer body
// stops the read.
inline constexpr std::uint64_t download_size_limit = 512ULL * 1024 * 1024;

using PieceHandler = std::function<void(std::uint64_t size, std::optional<std::uint64_t> total)>;

// The signed bytes. Fails with "Download request failed with status: {status}" (as
// "404 Not Found") for an answer outside 200-299, a text naming the cap, the HTTP client's
// text, or the signature check's.
[[nodiscard]] std::expected<std::string, std::string>
download_release(const UpdateHandle& handle, std::string_view public_key,
                 const PieceHandler& on_piece, std::uint64_t size_limit = download_size_limit);

} // namespace zuv::app_update
