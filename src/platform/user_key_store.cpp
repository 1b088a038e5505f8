/*
 * Finds or makes the per-user key, asking the key file in the configuration folder first and the
 * Secret Service second. find_key stops at looking; obtain_key goes on to make a key and turns to
 * the key file when the service does not answer or does not take the key. The store objects are
 * built anew in each call, so only the folder and the timeout live between calls.
 */
#include "platform/user_key_store.hpp"

#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/key_file_store.hpp"
#include "platform/secret_service_key_store.hpp"
#include "platform/system_random.hpp"

namespace zuv::platform {
namespace {

std::filesystem::path home_from_passwd() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size; the buffer then gets 16384 bytes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry and reports that only through a null
    // `found`, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    // pw_dir points into `buffer`; the returned path copies the text before the buffer goes away.
    return found->pw_dir;
}

} // namespace

std::filesystem::path default_config_dir() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && std::filesystem::path(config).is_absolute()) {
        return config;
    }
    std::filesystem::path home;
    if (const char* env_home = std::getenv("HOME"); env_home != nullptr && *env_home != '\0') {
        home = env_home;
    } else {
        home = home_from_passwd();
    }
    return home / ".config";
}

SystemUserKeyStore::SystemUserKeyStore(std::filesystem::path config_dir,
                                       std::chrono::milliseconds secret_service_timeout)
    : config_dir_(std::move(config_dir)), timeout_(secret_service_timeout) {}

std::expected<std::optional<UserKey>, std::string> SystemUserKeyStore::find_key() {
    KeyFileStore file(config_dir_);
    auto from_file = file.find_key();
    // An error reading the key file is returned as it is and not taken for "no key": going on to
    // the service could yield a key other than the one in the file.
    if (!from_file || *from_file) {
        return from_file;
    }
    return SecretServiceKeyStore(timeout_).lookup();
}

std::expected<UserKey, std::string> SystemUserKeyStore::obtain_key() {
    KeyFileStore file(config_dir_);
    auto from_file = file.find_key();
    if (!from_file) {
        return std::unexpected(from_file.error());
    }
    if (*from_file) {
        return **from_file;
    }
    const SecretServiceKeyStore service(timeout_);
    auto stored = service.lookup();
    if (!stored) {
        // No Secret Service answers: the key file is the store.
        return file.obtain_key();
    }
    if (*stored) {
        return **stored;
    }
    UserKey key{};
    if (auto random = fill_system_random(key); !random) {
        return std::unexpected("system random source: " + random.error().message());
    }
    // The key made above is dropped here, and the one the key file store returns is used instead.
    if (!service.store(key)) {
        return file.obtain_key();
    }
    // Another process may have stored its key at the same moment: use the one that stayed.
    auto kept = service.lookup();
    // When this second lookup fails or finds nothing, the key just stored is returned, as store
    // reported success.
    if (kept && *kept) {
        return **kept;
    }
    return key;
}

} // namespace zuv::platform
