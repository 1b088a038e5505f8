/*
 * Puts a format marker in front of a sealed blob and checks for it before opening one. The marker
 * itself stays outside the sealing, which is the platform layer's work, with either the caller's
 * key store or the system's.
 */
#include "storage/sealed_data.hpp"

#include "platform/user_data_protection.hpp"

namespace zuv::storage {
namespace {

constexpr std::string_view marker = "D1";

} // namespace

std::expected<std::string, std::string>
protect_user_data(std::string_view plain, std::string_view entropy, platform::UserKeyStore& keys) {
    auto blob = platform::protect_bytes(plain, entropy, keys);
    if (!blob) {
        return std::unexpected(blob.error());
    }
    std::string container(marker);
    container += *blob;
    return container;
}

std::expected<std::string, std::string> protect_user_data(std::string_view plain,
                                                          std::string_view entropy) {
    platform::SystemUserKeyStore keys;
    return protect_user_data(plain, entropy, keys);
}

std::expected<std::string, std::string>
open_user_data(std::string_view content, std::string_view entropy, platform::UserKeyStore& keys) {
    // Content without the marker is refused before the key store is used.
    if (!content.starts_with(marker)) {
        return std::unexpected(std::string("unknown session format"));
    }
    // Only the local view moves on, not the caller's bytes. Content of just "D1" leaves an empty
    // blob for unprotect_bytes to judge.
    content.remove_prefix(marker.size());
    return platform::unprotect_bytes(content, entropy, keys);
}

std::expected<std::string, std::string> open_user_data(std::string_view content,
                                                       std::string_view entropy) {
    platform::SystemUserKeyStore keys;
    return open_user_data(content, entropy, keys);
}

} // namespace zuv::storage
