#pragma once
// The sealed container of private files: the two bytes "D1" and then the sealed blob.

#include <expected>
#include <string>
#include <string_view>

#include "platform/user_key_store.hpp"

namespace zuv::storage {

// "D1" followed by protect_bytes of `plain`, or protect_bytes' error text.
[[nodiscard]] std::expected<std::string, std::string>
protect_user_data(std::string_view plain, std::string_view entropy, platform::UserKeyStore& keys);
[[nodiscard]] std::expected<std::string, std::string> protect_user_data(std::string_view plain,
                                                                        std::string_view entropy);

// The plain bytes of a container: "unknown session format" when the content does not begin
// with "D1", else unprotect_bytes' result for the rest.
[[nodiscard]] std::expected<std::string, std::string>
open_user_data(std::string_view content, std::string_view entropy, platform::UserKeyStore& keys);
[[nodiscard]] std::expected<std::string, std::string> open_user_data(std::string_view content,
                                                                     std::string_view entropy);

} // namespace zuv::storage
