#pragma once
// The user key kept in the desktop's Secret Service (libsecret), each call bounded in time.

#include <chrono>
#include <expected>
#include <optional>
#include <string>

#include "platform/user_key_store.hpp"

namespace zuv::platform {

class SecretServiceKeyStore {
public:
    explicit SecretServiceKeyStore(std::chrono::milliseconds timeout) : timeout_(timeout) {}

    // The stored key or none; an error when the service does not answer in time, cannot be
    // reached or holds a damaged key.
    [[nodiscard]] std::expected<std::optional<UserKey>, std::string> lookup() const;
    // Stores the key, replacing one stored before.
    [[nodiscard]] std::expected<void, std::string> store(const UserKey& key) const;

private:
    std::chrono::milliseconds timeout_;
};

} // namespace zuv::platform
