#pragma once
// The shared site client: the site's base URL, the session file, the site's HTTP client, the
// stored session under the session lock and the session generation, a counter that moves when
// a session is stored where none was, when a stored session is dropped and when the signed-in
// user changes. Command frames note the generation before their job and compare after it.
//
// Every operation may run on several pool threads at once. The lock is held for a whole read
// or change of the slot, the writing or deleting of the session file included, and never
// while a request is in flight.

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "http/client.hpp"
#include "platform/user_key_store.hpp"
#include "site/client/session_view.hpp"
#include "site/client/site_error.hpp"
#include "site/client/site_http.hpp"
#include "site/client/site_response.hpp"
#include "site/client/stored_session.hpp"

namespace zuv::site {

// Milliseconds since 1970-01-01 UTC; a clock before 1970 counts as 0.
using WallClock = std::function<std::int64_t()>;
std::int64_t system_now_ms();

struct SiteClientOptions {
    std::string base_url;           // the site's base URL
    std::filesystem::path data_dir; // the session file is site/session.bin below it
    std::shared_ptr<platform::UserKeyStore> keys = nullptr; // else the system's key store
    WallClock now_ms = nullptr;                             // else system_now_ms
    SiteHttpSettings http = {};
};

class SiteClient;

// Builds the client with the session restored from the session file (generation 0). Fails with
// the HTTP library's text. A base URL that is not https (or, in a test build, loopback http)
// gives a client whose every request is `offline`.
[[nodiscard]] std::expected<std::shared_ptr<SiteClient>, std::string>
create_site_client(SiteClientOptions options);

class SiteClient {
public:
    struct Parts {
        std::string base_url; // without a trailing "/"
        std::filesystem::path session_path;
        http::HttpClient http;
        std::shared_ptr<platform::UserKeyStore> keys;
        WallClock now_ms;
        std::optional<Stored> session;
    };
    explicit SiteClient(Parts parts);
    SiteClient(const SiteClient&) = delete;
    SiteClient& operator=(const SiteClient&) = delete;

    const std::string& base_url() const { return base_url_; }
    const std::filesystem::path& session_path() const { return session_path_; }
    const http::HttpClient& http() const { return http_; }

    // One atomic load; never takes the session lock.
    std::uint64_t session_generation() const { return generation_.load(std::memory_order_acquire); }

    // A copy of the stored token; none when signed out. The expiry is not looked at.
    std::optional<std::string> read_session_token() const;
    // The public view of the stored session, copied under the lock.
    SessionView snapshot_session() const;

    // Stores a session of this token for `lifetime_s` seconds from now (the expiry saturates).
    // It keeps the stored user only when the token is the stored one; the generation moves
    // when no session was stored.
    void set_session(std::string token, std::int64_t lifetime_s);
    // Signs out and deletes the session file (also when signed out already); the generation
    // moves when a session was stored.
    void clear_session();
    // clear_session, only while the stored token is `token`.
    void forget_session_if_current(std::string_view token);
    // Gives the stored session this user; the generation moves when it differs from the one
    // held. Without a stored session nothing changes: a user is never stored without one.
    void replace_user(const SiteUser& user);
    // replace_user, only while the stored token is `token`: a reply about one session never
    // names the user of another stored meanwhile.
    void replace_user_of(std::string_view token, const SiteUser& user);

    // Applies the reply's `zuv_session` cookies in order.
    void apply_set_cookie(const SiteResponse& reply);
    // Stores a token read from the flow window's cookies for the default lifetime; anything
    // but a 64-character lower-case hexadecimal text is `internal` "session-format".
    [[nodiscard]] std::expected<void, SiteError> accept_flow_token(std::string_view text);

private:
    void advance() { generation_.fetch_add(1, std::memory_order_acq_rel); }
    void save_locked(const Stored& stored);
    // The user of the stored session (of the session of `token` only, when one is given).
    void store_user(const SiteUser& user, std::optional<std::string_view> token);
    void clear_locked();

    const std::string base_url_;
    const std::filesystem::path session_path_;
    const http::HttpClient http_;
    const std::shared_ptr<platform::UserKeyStore> keys_;
    const WallClock now_ms_;

    mutable std::mutex session_mutex_;
    std::optional<Stored> session_;
    std::atomic<std::uint64_t> generation_{0};
};

} // namespace zuv::site
