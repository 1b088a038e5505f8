#pragma once
// The user key kept in "com.zuvskills.desktop/user.key" below a configuration folder: folder
// 0700, file 0600, 32 raw bytes.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/user_key_store.hpp"

namespace zuv::platform {

class KeyFileStore final : public UserKeyStore {
public:
    explicit KeyFileStore(const std::filesystem::path& config_dir);

    const std::filesystem::path& path() const { return path_; }

    [[nodiscard]] std::expected<std::optional<UserKey>, std::string> find_key() override;
    // Makes the file without ever replacing one: when another process made it first, its key
    // is the one returned.
    [[nodiscard]] std::expected<UserKey, std::string> obtain_key() override;

private:
    std::filesystem::path path_;
};

} // namespace zuv::platform
