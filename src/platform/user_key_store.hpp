#pragma once
// The per-user key that seals private files: in the Secret Service when one answers, else in a
// key file of the user's configuration folder (never in the data folder).

#include <array>
#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace zuv::platform {

using UserKey = std::array<unsigned char, 32>;

class UserKeyStore {
public:
    virtual ~UserKeyStore() = default;
    // The stored key; none when no key has been made yet.
    [[nodiscard]] virtual std::expected<std::optional<UserKey>, std::string> find_key() = 0;
    // The stored key, made from the system random source and stored when there is none yet.
    [[nodiscard]] virtual std::expected<UserKey, std::string> obtain_key() = 0;
};

// The user's configuration folder: $XDG_CONFIG_HOME when absolute, else ~/.config.
std::filesystem::path default_config_dir();

// How long one call to the Secret Service may take before it counts as not answering.
inline constexpr std::chrono::milliseconds default_secret_service_timeout{5000};

// A key file found in `config_dir` is used first (so a key never moves while data sealed
// with it exists); else the Secret Service's key; else a new key, in the Secret Service when
// it answers and takes it, otherwise in the key file.
class SystemUserKeyStore final : public UserKeyStore {
public:
    explicit SystemUserKeyStore(
        std::filesystem::path config_dir = default_config_dir(),
        std::chrono::milliseconds secret_service_timeout = default_secret_service_timeout);

    [[nodiscard]] std::expected<std::optional<UserKey>, std::string> find_key() override;
    [[nodiscard]] std::expected<UserKey, std::string> obtain_key() override;

private:
    std::filesystem::path config_dir_;
    std::chrono::milliseconds timeout_;
};

} // namespace zuv::platform
