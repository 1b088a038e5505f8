#include "site/client/session_file.hpp"

#include <string>
#include <string_view>

#include "storage/optional_file.hpp"
#include "storage/sealed_data.hpp"
#include "storage/synced_write.hpp"

namespace zuv::site {
namespace {

// Sealing and opening both use it; a changed text would sign every user out, so it never
// changes. The installation identity has a text of its own.
constexpr std::string_view session_entropy = "zuv-skills/site-session/1";
static_assert(session_entropy.size() == 25);

// A session file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t session_file_limit = 64 * 1024;

} // namespace

std::filesystem::path session_file_path(const std::filesystem::path& data_dir) {
    return data_dir / "site" / "session.bin";
}

std::optional<Stored> load_session(const std::filesystem::path& path, platform::UserKeyStore& keys,
                                   std::int64_t now_ms) {
    auto content = storage::read_optional_file(path, session_file_limit);
    if (!content || !*content) {
        return std::nullopt;
    }
    auto plain = storage::open_user_data(**content, session_entropy, keys);
    if (!plain) {
        return std::nullopt;
    }
    auto stored = deserialize_stored_session(*plain);
    if (!stored || !is_usable_session(*stored, now_ms)) {
        return std::nullopt;
    }
    return std::move(*stored);
}

void save_session(const std::filesystem::path& path, const Stored& stored,
                  platform::UserKeyStore& keys) {
    const std::string plain = serialize_stored_session(stored);
    auto sealed = storage::protect_user_data(plain, session_entropy, keys);
    if (!sealed) {
        return;
    }
    // A failed write leaves the file as it was; the session in memory stands either way.
    (void)storage::write_file_synced(path, *sealed);
}

} // namespace zuv::site
