/*
 * Finds the user key in its file or creates it from system randomness. obtain_key looks first,
 * then generates a key and has publish_key put it in place; if another process got there first, it
 * reads that key instead. The final name appears only after the full content is written, synced
 * and closed, so a reader never meets a half-written key. A file of the wrong size is reported as
 * an error and is not overwritten.
 */
#include "platform/key_file_store.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/bounded_read.hpp"
#include "platform/durable_file.hpp"
#include "platform/make_directories.hpp"
#include "platform/system_random.hpp"

namespace zuv::platform {
namespace {

constexpr unsigned private_folder_mode = 0700;
constexpr unsigned private_file_mode = 0600;

std::string describe(const std::filesystem::path& path, const std::error_code& error) {
    return fmt::format("{}: {}", path.string(), error.message());
}

// Eight random bytes give 16 hex digits, each byte padded to two, so 10 becomes "0a". Without
// random bytes the process id serves, which is enough to keep running processes apart; create_new
// still refuses a taken name.
std::string hex_suffix() {
    std::array<unsigned char, 8> random{};
    if (!fill_system_random(random)) {
        return fmt::format("{}", ::getpid());
    }
    std::string text;
    for (const unsigned char byte : random) {
        text += fmt::format("{:02x}", byte);
    }
    return text;
}

// Writes the key to a fresh sibling and links it in under the final name, which fails with
// EEXIST instead of replacing a key that another process stored meanwhile.
std::expected<void, std::error_code> publish_key(const std::filesystem::path& path,
                                                 const UserKey& key) {
    std::filesystem::path temporary = path;
    temporary += ".new-" + hex_suffix();
    auto file = DurableFile::create_new(temporary, private_file_mode);
    if (!file) {
        return std::unexpected(file.error());
    }
    // Each later step runs only while done holds success, so the first error is kept and returned
    // after the temporary name is removed.
    std::expected<void, std::error_code> done =
        file->write_all({reinterpret_cast<const char*>(key.data()), key.size()});
    if (done) {
        done = file->sync();
    }
    if (done) {
        done = file->close();
    }
    // After the link both names refer to the same file, so removing the temporary one leaves the
    // key in place.
    if (done && ::link(temporary.c_str(), path.c_str()) != 0) {
        done = std::unexpected(std::error_code(errno, std::system_category()));
    }
    ::unlink(temporary.c_str());
    if (done) {
        // The key is in place once the folder entry is on the disk; a failure here only
        // weakens durability.
        (void)sync_directory(path.parent_path());
    }
    return done;
}

} // namespace

KeyFileStore::KeyFileStore(const std::filesystem::path& config_dir)
    : path_(config_dir / "com.zuvskills.desktop" / "user.key") {}

std::expected<std::optional<UserKey>, std::string> KeyFileStore::find_key() {
    auto bytes = read_file_bounded(path_, UserKey{}.size(), FinalLink::Refuse);
    if (!bytes) {
        // A missing file is a normal answer, an empty optional, and not an error; obtain_key
        // creates a key only in this case.
        if (bytes.error() == std::errc::no_such_file_or_directory) {
            return std::nullopt;
        }
        if (bytes.error() == std::errc::file_too_large) {
            return std::unexpected(
                fmt::format("{}: not a key of {} bytes", path_.string(), UserKey{}.size()));
        }
        return std::unexpected(describe(path_, bytes.error()));
    }
    UserKey key{};
    // Catches a file that is too short, such as one of 31 bytes, before memcpy reads the full key
    // size from it.
    if (bytes->size() != key.size()) {
        return std::unexpected(
            fmt::format("{}: not a key of {} bytes", path_.string(), key.size()));
    }
    std::memcpy(key.data(), bytes->data(), key.size());
    return key;
}

std::expected<UserKey, std::string> KeyFileStore::obtain_key() {
    auto found = find_key();
    if (!found) {
        return std::unexpected(found.error());
    }
    if (*found) {
        return **found;
    }
    if (auto made = make_directories(path_.parent_path(), private_folder_mode); !made) {
        return std::unexpected(describe(path_.parent_path(), made.error()));
    }
    UserKey key{};
    if (auto random = fill_system_random(key); !random) {
        return std::unexpected(fmt::format("system random source: {}", random.error().message()));
    }
    auto published = publish_key(path_, key);
    if (published) {
        return key;
    }
    // Only a taken name means that another process may have won; other errors end here.
    if (published.error() != std::errc::file_exists) {
        return std::unexpected(describe(path_, published.error()));
    }
    auto winner = find_key();
    if (!winner) {
        return std::unexpected(winner.error());
    }
    // EEXIST can also come from the temporary name, or the winner's file may be gone again. There
    // is then no key to return, so the original error is reported.
    if (!*winner) {
        return std::unexpected(describe(path_, published.error()));
    }
    return **winner;
}

} // namespace zuv::platform
