/*
 * Keeps the site's session in memory and in its sealed file, and counts the changes that callers
 * have to notice. create_site_client settles the address, builds the HTTP client and restores the
 * session; later changes go through set_session, clear_locked and store_user, which alter
 * `session_` under `session_mutex_`. The helpers ending in `_locked` expect the caller to hold
 * that mutex, as one thread cannot take it twice. Cookie and flow-token handling sit on top and
 * lock once per step.
 */
#include "site/client/site_client.hpp"

#include <chrono>
#include <limits>
#include <system_error>
#include <utility>

#include "base/try.hpp"
#include "platform/user_key_store.hpp"
#include "site/client/session_cookie.hpp"
#include "site/client/session_file.hpp"
#include "site/client/site_address.hpp"

namespace zuv::site {
namespace {

// now + seconds × 1000, held within the signed 64-bit range.
std::int64_t expiry_after(std::int64_t now_ms, std::int64_t lifetime_s) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    std::int64_t lifetime_ms = 0;
    // The product is clamped first, then the sum. With now 1000 and a lifetime of 60 the result is
    // 61000.
    if (__builtin_mul_overflow(lifetime_s, std::int64_t{1000}, &lifetime_ms)) {
        lifetime_ms = lifetime_s > 0 ? most : least;
    }
    std::int64_t expiry = 0;
    // A sum overflows only when both parts have the same sign, so the sign of the lifetime tells
    // which end was passed.
    if (__builtin_add_overflow(now_ms, lifetime_ms, &expiry)) {
        expiry = lifetime_ms > 0 ? most : least;
    }
    return expiry;
}

} // namespace

std::int64_t system_now_ms() {
    using namespace std::chrono;
    const auto since_epoch =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return since_epoch > 0 ? static_cast<std::int64_t>(since_epoch) : 0;
}

std::expected<std::shared_ptr<SiteClient>, std::string>
create_site_client(SiteClientOptions options) {
    const SiteAddress address = read_site_address(options.base_url);
    SiteHttpSettings http_settings = options.http;
    // The address decides this, overriding whatever the caller put into `options.http`.
    http_settings.allow_plain_http = address.plain_http;
    http::HttpClient http = ZUV_TRY(build_site_http_client(http_settings));

    std::shared_ptr<platform::UserKeyStore> keys =
        options.keys ? std::move(options.keys) : std::make_shared<platform::SystemUserKeyStore>();
    WallClock now_ms = options.now_ms ? std::move(options.now_ms) : WallClock(system_now_ms);
    const std::filesystem::path session_path = session_file_path(options.data_dir);
    // Runs before the key store and the clock are moved into the parts below. A session that does
    // not load just starts the client signed out.
    std::optional<Stored> session = load_session(session_path, *keys, now_ms());
    return std::make_shared<SiteClient>(SiteClient::Parts{
        .base_url = address.base_url,
        .session_path = session_path,
        .http = std::move(http),
        .keys = std::move(keys),
        .now_ms = std::move(now_ms),
        .session = std::move(session),
    });
}

SiteClient::SiteClient(Parts parts)
    : base_url_(std::move(parts.base_url)), session_path_(std::move(parts.session_path)),
      http_(std::move(parts.http)), keys_(std::move(parts.keys)), now_ms_(std::move(parts.now_ms)),
      session_(std::move(parts.session)) {}

std::optional<std::string> SiteClient::read_session_token() const {
    std::lock_guard lock(session_mutex_);
    if (!session_) {
        return std::nullopt;
    }
    return session_->token;
}

SessionView SiteClient::snapshot_session() const {
    std::lock_guard lock(session_mutex_);
    SessionView view;
    view.signedIn = session_.has_value();
    if (session_) {
        view.user = session_->user;
    }
    return view;
}

void SiteClient::save_locked(const Stored& stored) {
    save_session(session_path_, stored, *keys_);
}

// Deletes the file even when no session is held, so a file that could not be loaded goes too. A
// failed deletion is ignored and the session in memory is gone regardless. From generation 0 with
// a session, a first call gives 1 and a second leaves it at 1.
void SiteClient::clear_locked() {
    const bool was_signed_in = session_.has_value();
    session_.reset();
    if (was_signed_in) {
        advance();
    }
    std::error_code ignored;
    std::filesystem::remove(session_path_, ignored);
}

void SiteClient::set_session(std::string token, std::int64_t lifetime_s) {
    std::lock_guard lock(session_mutex_);
    Stored stored;
    stored.token = std::move(token);
    stored.expiresAt = expiry_after(now_ms_(), lifetime_s);
    // The same token means a renewed lifetime, so the known user stays; a new token starts without
    // a user until one is stored.
    if (session_ && session_->token == stored.token) {
        stored.user = session_->user;
    }
    // Saved before the move below, which would leave `stored` without its token.
    save_locked(stored);
    const bool was_signed_in = session_.has_value();
    session_ = std::move(stored);
    if (!was_signed_in) {
        advance();
    }
}

void SiteClient::clear_session() {
    std::lock_guard lock(session_mutex_);
    clear_locked();
}

void SiteClient::forget_session_if_current(std::string_view token) {
    std::lock_guard lock(session_mutex_);
    // Comparison and clearing share one lock, so a session stored by another thread in between
    // cannot be dropped by mistake. That is why clear_locked is called here and not clear_session,
    // which would lock again.
    if (session_ && session_->token == token) {
        clear_locked();
    }
}

void SiteClient::replace_user(const SiteUser& user) {
    store_user(user, std::nullopt);
}

void SiteClient::replace_user_of(std::string_view token, const SiteUser& user) {
    store_user(user, token);
}

// Shared by both replace methods; without a token the current session is taken whichever it is. An
// equal user returns early, with no file write and no new generation. A session that has no user
// yet differs from any given one, so its first user is stored and counted.
void SiteClient::store_user(const SiteUser& user, std::optional<std::string_view> token) {
    {
        std::lock_guard lock(session_mutex_);
        if (!session_ || (token && session_->token != *token) || session_->user == user) {
            return;
        }
        session_->user = user;
        save_locked(*session_);
    }
    advance();
}

// Each step locks by itself, so other threads may see the state between two cookies. While signed
// in, a sign-out followed by a store moves the generation by 2 and ends signed in.
void SiteClient::apply_set_cookie(const SiteResponse& reply) {
    for (SessionCookieStep& step : session_cookie_steps(reply.headers)) {
        if (step.kind == SessionCookieStep::Kind::sign_out) {
            clear_session();
        } else {
            set_session(std::move(step.token), step.lifetime_s);
        }
    }
}

std::expected<void, SiteError> SiteClient::accept_flow_token(std::string_view text) {
    if (!is_session_token(text)) {
        return std::unexpected(make_internal_error("session-format", "unexpected session cookie"));
    }
    set_session(std::string(text), default_session_lifetime_s);
    return {};
}

} // namespace zuv::site
