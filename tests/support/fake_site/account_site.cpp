/*
 * Serves the account routes of the fake site over one shared AccountState, and offers direct calls
 * that add notifications, read the mails and sign in the GitHub user. A request enters through
 * answer, which picks a handler by method and path; the handler reads the JSON body and does its
 * work in a callback that receives the state from store_.with_state. Handlers that need a
 * signed-in user resolve the session cookie first and answer 401 with a clearing cookie when it
 * leads to no account. Failed sign-ins are counted outside that state, in failures_ under its own
 * mutex.
 */
#include "support/fake_site/account_site.hpp"

#include <algorithm>
#include <array>
#include <ctime>
#include <string_view>

namespace zuv::testing::fake_site {
namespace {

// Thirty days, in seconds because Max-Age counts seconds. open_session takes milliseconds, so its
// callers pass this times 1000, and 2'592'000'000 needs the 64-bit type.
constexpr std::int64_t session_lifetime_s = 2'592'000;
constexpr std::int64_t verify_lifetime_ms = 24LL * 3600 * 1000;
constexpr std::int64_t reset_lifetime_ms = 30LL * 60 * 1000;

// Max-Age comes from the same constant that callers give open_session, so the browser's cookie and
// the stored session run out together.
std::string session_cookie(const std::string& token) {
    return "zuv_session=" + token + "; Max-Age=" + std::to_string(session_lifetime_s) +
           "; Path=/; HttpOnly; SameSite=Lax";
}

// A browser drops a cookie when one with the same name and path arrives with Max-Age=0, so the
// name and Path here must stay equal to those in session_cookie.
constexpr char cleared_cookie[] = "zuv_session=; Max-Age=0; Path=/; HttpOnly; SameSite=Lax";

// The headers are assigned, not appended: they replace any that json_reply has set, so a caller
// passes everything it wants sent in one list.
SiteReply ok_reply(HeaderList headers = {}) {
    SiteReply reply = json_reply({{"ok", true}});
    reply.headers = std::move(headers);
    return reply;
}

// Clears the cookie along with the 401, so that a browser stops sending a token that no longer
// leads to an account.
SiteReply signed_out_reply() {
    SiteReply reply = error_reply(401, "oturum");
    reply.headers.emplace_back("Set-Cookie", cleared_cookie);
    return reply;
}

// A member that must be a text.
std::optional<std::string> text_member(const nlohmann::json& body, const char* key) {
    // An absent member and one of another type give the same empty result, so handlers treat a
    // number or a null like a missing member. Without the type test, get would throw on them.
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

// Changes only the bytes A to Z, whatever the process locale, so the bytes of multi-byte UTF-8
// characters pass through untouched.
std::string ascii_lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    // Text of nothing but white space has no first character to keep. Otherwise "  Ada " gives
    // begin 2 and last 4, so three characters are taken from position 2.
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// Characters of UTF-8 text: the bytes that begin one.
std::size_t character_count(std::string_view text) {
    // Continuation bytes in UTF-8 have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for
    // them alone. "ş" is C5 9F: the first byte counts, the second does not, which makes one
    // character of two bytes.
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool is_address(const std::string& email) {
    const std::size_t at = email.find('@');
    return at != std::string::npos && at > 0 && email.find('@', at + 1) == std::string::npos &&
           email.find('.', at + 2) != std::string::npos && email.back() != '.' &&
           email.find(' ') == std::string::npos;
}

std::string mail_locale(const std::optional<std::string>& locale) {
    // Anything but "en" becomes "tr", including a missing locale, because an empty optional never
    // equals a text.
    return locale == "en" ? "en" : "tr";
}

std::string iso_time(std::int64_t ms) {
    // The division drops the milliseconds, and gmtime_r gives UTC, as the closing Z promises: 1500
    // becomes 1970-01-01T00:00:01Z.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text.data();
}

// The public view of an account. The salt and the password hash stay out of it, and a field added
// to Account reaches the client only when it is listed here.
nlohmann::json user_json(const Account& account) {
    return {{"id", account.id},
            {"name", account.name},
            {"email", account.email},
            {"joined", account.joined},
            {"emailVerified", account.email_verified},
            {"locale", account.locale}};
}

// The site's commerce settings, the same for everyone.
nlohmann::json site_config() {
    // nlohmann::json reads a braced list as an object only if each element is a pair that begins
    // with a text. One plain value among the pairs would turn that level into an array.
    return {
        {"plans",
         {{"pro",
           {{"name", "Pro"}, {"credits", 100}, {"price", "$9"}, {"rank", 2}, {"freeUnlocks", 3}}},
          {"plus",
           {{"name", "Plus"}, {"credits", 40}, {"price", "$4"}, {"rank", 1}, {"freeUnlocks", 1}}}}},
        {"packs", {{"small", {{"credits", 50}, {"price", "$5"}}}}},
        {"payoutPerCredit", 0.05},
        {"commissionRate", 0.2},
        {"minPayoutCredits", 500},
        {"freeViews", 3},
    };
}

// Opens a link and puts its mail in the outbox. open_link removes the account's earlier link of
// the same kind, so only the newest mail of a kind works. The state keys links by the hash of the
// token, which leaves the mail's link as the place where the token itself can be read.
void send_mail(AccountState& state, const std::string& origin, const Account& account,
               const std::string& kind, const std::string& locale) {
    // Every kind other than "verify" gets the reset path and the 30-minute lifetime, so a third
    // kind needs its own case here.
    const bool verify = kind == "verify";
    const std::string token =
        state.open_link(kind, account.id, verify ? verify_lifetime_ms : reset_lifetime_ms);
    const std::string link =
        origin + (verify ? "/dogrula?verify=" : "/sifre-yenile?reset=") + token;
    state.outbox.push_back({{"to", account.email},
                            {"kind", kind},
                            {"locale", locale},
                            {"link", link},
                            {"at", now_ms()}});
}

} // namespace

// Runs its tests in turn, and the first that matches makes the password weak. The address is
// compared with the lower-cased password, so callers must pass it in lower case, as accounts store
// it.
bool is_weak_password(const std::string& password, const std::string& email) {
    static constexpr std::array<std::string_view, 8> common = {
        "password", "parola", "sifre", "qwerty", "123456", "letmein", "iloveyou", "zuvskills"};
    // Counts characters, not bytes, so a password with letters such as "ş" gains no length from
    // its encoding.
    if (character_count(password) < 15) {
        return true;
    }
    if (std::ranges::all_of(password, [&](char c) { return c == password.front(); })) {
        return true;
    }
    const std::string lower = ascii_lower(password);
    // Without an "@", find gives npos and substr returns the whole text, so both comparisons are
    // then the same.
    if (lower == email || lower == email.substr(0, email.find('@'))) {
        return true;
    }
    // A stem counts only at the start and only if digits and signs alone follow it.
    // "password2024!!!" has 15 characters and nothing else after the stem, so it is weak; in
    // "password-horse-7" the search stops at "h", so this stem does not reject it.
    return std::ranges::any_of(common, [&](std::string_view stem) {
        return lower.starts_with(stem) &&
               lower.find_first_not_of("0123456789!@#$%^&*._-", stem.size()) == std::string::npos;
    });
}

AccountSite::AccountSite(std::filesystem::path state_file, std::string origin)
    : store_(std::move(state_file)), origin_(std::move(origin)) {}

std::optional<SiteReply> AccountSite::answer(const SiteRequest& request) {
    using Route = SiteReply (AccountSite::*)(const SiteRequest&);
    struct Entry {
        std::string_view method;
        std::string_view path;
        Route route;
    };
    // Method and path must both match exactly. A known path with another method therefore gives no
    // answer, just like an unknown path, and a new handler is reachable only once it has an entry
    // here.
    static constexpr Entry routes[] = {
        {"GET", "/api/me", &AccountSite::me},
        {"POST", "/api/auth/signup", &AccountSite::sign_up},
        {"POST", "/api/auth/login", &AccountSite::sign_in},
        {"POST", "/api/auth/logout", &AccountSite::sign_out},
        {"POST", "/api/auth/send-verification", &AccountSite::send_verification},
        {"POST", "/api/auth/verify", &AccountSite::verify},
        {"POST", "/api/auth/forgot", &AccountSite::forgot},
        {"POST", "/api/auth/reset", &AccountSite::reset},
        {"POST", "/api/account", &AccountSite::account},
        {"GET", "/api/notifications", &AccountSite::notifications},
        {"POST", "/api/notifications", &AccountSite::mark_notifications_read},
    };
    for (const Entry& entry : routes) {
        if (entry.method == request.method && entry.path == request.path) {
            return (this->*entry.route)(request);
        }
    }
    return std::nullopt;
}

// Unlike the other routes that read the session, this one answers a visitor without a session
// normally, with the shared settings and a null user. The wallet, free views and lists are fixed
// values, not read from the account.
SiteReply AccountSite::me(const SiteRequest& request) {
    return store_.with_state([&](AccountState& state) {
        nlohmann::json body = {{"config", site_config()},
                               {"oauth", {{"google", false}, {"github", true}, {"whop", false}}},
                               {"country", "TR"}};
        const Account* account = state.session_account(request.session_cookie());
        if (account == nullptr) {
            body["user"] = nullptr;
            return json_reply(body);
        }
        body["user"] = user_json(*account);
        body["wallet"] = 0;
        body["freeLeft"] = 3;
        body["shelf"] = nlohmann::json::array();
        body["owned"] = nlohmann::json::array();
        body["bundles"] = nlohmann::json::array();
        return json_reply(body);
    });
}

SiteReply AccountSite::sign_up(const SiteRequest& request) {
    const auto body = request.json_object();
    const auto name = body ? text_member(*body, "name") : std::nullopt;
    const auto email = body ? text_member(*body, "email") : std::nullopt;
    const auto password = body ? text_member(*body, "password") : std::nullopt;
    // All three members come out empty when there is no JSON object, so getting past this test
    // also proves that body can be dereferenced below.
    if (!name || !email || !password) {
        return error_reply(400, "gecersiz");
    }
    const std::string address = ascii_lower(trimmed(*email));
    const std::string shown = trimmed(*name);
    if (!is_address(address) || character_count(shown) < 2 || character_count(shown) > 40) {
        return error_reply(400, "gecersiz");
    }
    const std::string locale = mail_locale(text_member(*body, "locale"));
    return store_.with_state([&](AccountState& state) {
        // The lookup and the insertion share one callback, so the address is tested against the
        // same state that receives the account. The order also decides the answer: a known address
        // gives 409 even with a weak password.
        if (state.find_by_email(address) != nullptr) {
            return error_reply(409, "kayitli");
        }
        if (is_weak_password(*password, address)) {
            return error_reply(400, "zayif-sifre");
        }
        Account account;
        account.id = "u" + random_token().substr(0, 15);
        account.name = shown;
        account.email = address;
        account.joined = now_ms();
        account.locale = locale;
        state.set_password(account, *password);
        // The map entry copies the id before the account is moved into it. The local account is
        // spent afterwards, so the mail and the session use the stored one.
        const Account& stored =
            state.accounts.emplace(account.id, std::move(account)).first->second;
        send_mail(state, origin_, stored, "verify", locale);
        // The new user is signed in at once; the address need not be verified first.
        const std::string token = state.open_session(stored.id, session_lifetime_s * 1000);
        return ok_reply({{"Set-Cookie", session_cookie(token)}});
    });
}

SiteReply AccountSite::sign_in(const SiteRequest& request) {
    const auto body = request.json_object();
    const auto email = body ? text_member(*body, "email") : std::nullopt;
    const auto password = body ? text_member(*body, "password") : std::nullopt;
    if (!email || !password) {
        return error_reply(400, "gecersiz");
    }
    const std::string address = ascii_lower(trimmed(*email));
    // The pause is tested before the password, so even the right password gets 429 while it lasts.
    // These refused attempts do not reach note_failure and so do not lengthen the pause.
    if (const auto pause = pause_left(address)) {
        SiteReply reply = error_reply(429, "cok-deneme");
        reply.headers.emplace_back("Retry-After", std::to_string(pause->count()));
        return reply;
    }
    std::optional<std::string> token = store_.with_state([&](AccountState& state) {
        const Account* account = state.find_by_email(address);
        // An unknown address and a wrong password take the same way out: the same 401, and one
        // more failure counted for the address.
        if (account == nullptr || !state.password_matches(*account, *password)) {
            return std::optional<std::string>();
        }
        // The type is spelled out because both returns of the lambda must have the same type for
        // it to be deduced.
        return std::optional<std::string>(
            state.open_session(account->id, session_lifetime_s * 1000));
    });
    if (!token) {
        note_failure(address);
        return error_reply(401, "hatali");
    }
    // A success ends the row of failures: after four failures and one success, the next failure
    // counts as the first.
    forget_failures(address);
    return ok_reply({{"Set-Cookie", session_cookie(*token)}});
}

SiteReply AccountSite::sign_out(const SiteRequest& request) {
    return store_.with_state([&](AccountState& state) {
        const auto token = request.session_cookie();
        // session_account gives null for an empty token, so getting past this test makes the
        // dereference below valid.
        if (state.session_account(token) == nullptr) {
            return signed_out_reply();
        }
        state.close_session(*token);
        return ok_reply({{"Set-Cookie", cleared_cookie}});
    });
}

SiteReply AccountSite::send_verification(const SiteRequest& request) {
    const auto body = request.json_object();
    // The language comes from this request, with "tr" when it names none; the locale kept in the
    // account is not consulted.
    const std::string locale = mail_locale(body ? text_member(*body, "locale") : std::nullopt);
    return store_.with_state([&](AccountState& state) {
        const Account* account = state.session_account(request.session_cookie());
        if (account == nullptr) {
            return signed_out_reply();
        }
        send_mail(state, origin_, *account, "verify", locale);
        return ok_reply();
    });
}

SiteReply AccountSite::verify(const SiteRequest& request) {
    const auto body = request.json_object();
    const auto token = body ? text_member(*body, "token") : std::nullopt;
    return store_.with_state([&](AccountState& state) {
        // The token alone decides; no session is needed, so the link works in another browser.
        // use_link removes it, and opening the same link again gives 400.
        const auto owner = token ? state.use_link("verify", *token) : std::nullopt;
        Account* account = owner ? state.find_by_id(*owner) : nullptr;
        if (account == nullptr) {
            return error_reply(400, "baglanti-gecersiz");
        }
        account->email_verified = true;
        return ok_reply();
    });
}

SiteReply AccountSite::forgot(const SiteRequest& request) {
    const auto body = request.json_object();
    const auto email = body ? text_member(*body, "email") : std::nullopt;
    if (!email) {
        return error_reply(400, "gecersiz");
    }
    // An email was found, so body holds an object here.
    const std::string locale = mail_locale(text_member(*body, "locale"));
    return store_.with_state([&](AccountState& state) {
        // The answer is the same whether or not the address has an account.
        if (const Account* account = state.find_by_email(ascii_lower(trimmed(*email)))) {
            send_mail(state, origin_, *account, "reset", locale);
        }
        return ok_reply();
    });
}

SiteReply AccountSite::reset(const SiteRequest& request) {
    const auto body = request.json_object();
    const auto token = body ? text_member(*body, "token") : std::nullopt;
    const auto password = body ? text_member(*body, "password") : std::nullopt;
    if (!token || !password) {
        return error_reply(400, "gecersiz");
    }
    return store_.with_state([&](AccountState& state) {
        // link_owner only looks the link up, while use_link would also spend it. The link has to
        // outlast the password test below, which needs the owner's address.
        const auto owner = state.link_owner("reset", *token);
        Account* account = owner ? state.find_by_id(*owner) : nullptr;
        if (account == nullptr) {
            return error_reply(400, "baglanti-gecersiz");
        }
        // A weak password leaves the link good for another try.
        if (is_weak_password(*password, account->email)) {
            return error_reply(400, "zayif-sifre");
        }
        (void)state.use_link("reset", *token);
        state.set_password(*account, *password);
        // Ends the sessions opened under the old password. The reply sets no cookie, so the user
        // signs in again with the new one.
        state.close_sessions_of(account->id);
        return ok_reply();
    });
}

// One route for several actions, chosen by the "action" member. The session is tested before the
// body, so a visitor without one gets 401 whatever they send.
SiteReply AccountSite::account(const SiteRequest& request) {
    const auto body = request.json_object();
    const auto action = body ? text_member(*body, "action") : std::nullopt;
    return store_.with_state([&](AccountState& state) {
        Account* account = state.session_account(request.session_cookie());
        if (account == nullptr) {
            return signed_out_reply();
        }
        // A present action implies a JSON object, which is why the branches below dereference body
        // without another test.
        if (!action) {
            return error_reply(400, "gecersiz");
        }
        if (*action == "ad") {
            const auto name = text_member(*body, "name");
            const std::string shown = name ? trimmed(*name) : std::string();
            if (character_count(shown) < 2 || character_count(shown) > 40) {
                return error_reply(400, "gecersiz");
            }
            account->name = shown;
            return ok_reply();
        }
        if (*action == "dil") {
            const auto locale = text_member(*body, "locale");
            // An empty optional differs from both texts, so a missing locale is refused here and
            // the dereference below is valid. Unlike mail_locale, there is no fallback to "tr".
            if (locale != "en" && locale != "tr") {
                return error_reply(400, "gecersiz");
            }
            account->locale = *locale;
            return ok_reply();
        }
        // Ends all sessions of the account, including the one that made this request, hence the
        // clearing cookie.
        if (*action == "cikis") {
            state.close_sessions_of(account->id);
            return ok_reply({{"Set-Cookie", cleared_cookie}});
        }
        const auto current = text_member(*body, "current");
        // Unknown actions are turned away before the password is looked at, so they give 400 and
        // not 401. The two actions that remain both require the current password.
        if (*action != "sifre" && *action != "sil") {
            return error_reply(400, "gecersiz");
        }
        if (!current || !state.password_matches(*account, *current)) {
            return error_reply(401, "hatali");
        }
        if (*action == "sil") {
            // The id is copied because erasing the account destroys the string that account->id
            // refers to. Sessions and links hold only this id, so they are removed with the
            // account to leave none pointing at a missing one.
            const std::string id = account->id;
            state.close_sessions_of(id);
            std::erase_if(state.links,
                          [&](const auto& entry) { return entry.second.account_id == id; });
            state.accounts.erase(id);
            return ok_reply({{"Set-Cookie", cleared_cookie}});
        }
        const auto next = text_member(*body, "password");
        // A missing new password gets the same answer as a weak one. Sessions stay open after the
        // change, unlike after a reset.
        if (!next || is_weak_password(*next, account->email)) {
            return error_reply(400, "zayif-sifre");
        }
        state.set_password(*account, *next);
        return ok_reply();
    });
}

SiteReply AccountSite::notifications(const SiteRequest& request) {
    return store_.with_state([&](AccountState& state) {
        const Account* account = state.session_account(request.session_cookie());
        if (account == nullptr) {
            return signed_out_reply();
        }
        nlohmann::json items = nlohmann::json::array();
        std::int64_t unread = 0;
        // The newest first.
        for (auto it = account->notifications.rbegin(); it != account->notifications.rend(); ++it) {
            unread += it->read ? 0 : 1;
            items.push_back({{"id", it->id},
                             {"kind", it->kind},
                             {"text", it->text},
                             {"link", it->link ? nlohmann::json(*it->link) : nlohmann::json()},
                             {"at", it->at},
                             {"read", it->read}});
        }
        return json_reply({{"unread", unread}, {"dm", 0}, {"topluluk", 0}, {"items", items}});
    });
}

SiteReply AccountSite::mark_notifications_read(const SiteRequest& request) {
    const auto body = request.json_object();
    return store_.with_state([&](AccountState& state) {
        Account* account = state.session_account(request.session_cookie());
        if (account == nullptr) {
            return signed_out_reply();
        }
        // A missing flag defaults to false and is refused like an explicit false.
        if (!body || body->value("okundu", false) != true) {
            return error_reply(400, "gecersiz");
        }
        // There is no choice of single items: one request marks the whole list.
        for (Notification& n : account->notifications) {
            n.read = true;
        }
        return ok_reply();
    });
}

std::optional<std::int64_t> AccountSite::notify(const std::string& email, const std::string& kind,
                                                const std::string& text,
                                                const std::optional<std::string>& link) {
    // The return type is written out because nullopt and the id have different types, which the
    // lambda could not deduce.
    return store_.with_state([&](AccountState& state) -> std::optional<std::int64_t> {
        Account* account = state.find_by_email(ascii_lower(email));
        if (account == nullptr) {
            return std::nullopt;
        }
        // The counter belongs to the whole state, not to the account, so ids differ between
        // accounts too. With the counter at 7, this notification gets 7 and the next, for any
        // account, gets 8.
        const std::int64_t id = state.next_notification++;
        account->notifications.push_back({.id = id,
                                          .kind = kind,
                                          .text = text,
                                          .link = link,
                                          .at = iso_time(now_ms()),
                                          .read = false});
        return id;
    });
}

std::string AccountSite::sign_in_github_user() {
    return store_.with_state([&](AccountState& state) {
        const Account* account = state.find_by_email(github_user_email);
        if (account == nullptr) {
            Account added;
            added.id = "u" + random_token().substr(0, 15);
            added.name = github_user_name;
            added.email = github_user_email;
            added.joined = now_ms();
            added.email_verified = true;
            // No password: the account signs in through GitHub only.
            state.set_password(added, random_token());
            // From here on the pointer refers to the stored account, so a first visit and a later
            // one open the session in the same way.
            account = &state.accounts.emplace(added.id, std::move(added)).first->second;
        }
        return session_cookie(state.open_session(account->id, session_lifetime_s * 1000));
    });
}

std::vector<Mail> AccountSite::outbox() {
    // The lambda returns by value, so the caller receives a copy of the mails and later changes to
    // the state do not show in it.
    return store_.with_state([](AccountState& state) { return state.outbox; });
}

// Failures below the limit do not fade with time; only a success removes them. From the fifth on,
// the pause runs from the latest failure. The counts live in memory alone, so a new AccountSite
// starts without any.
std::optional<std::chrono::seconds> AccountSite::pause_left(const std::string& email) {
    std::lock_guard lock(failures_mutex_);
    const auto found = failures_.find(email);
    if (found == failures_.end() || found->second.count < sign_in_attempts) {
        return std::nullopt;
    }
    const auto elapsed = std::chrono::steady_clock::now() - found->second.last;
    // Dropping the record starts the count again from zero, so after the pause an address has five
    // attempts before the next one.
    if (elapsed >= sign_in_pause) {
        failures_.erase(found);
        return std::nullopt;
    }
    // Rounded up, so that a client waiting the stated whole seconds does not return too early:
    // after 12.3 seconds, 47.7 remain and 48 is sent. The lower bound keeps Retry-After from being
    // 0.
    const auto left = std::chrono::ceil<std::chrono::seconds>(sign_in_pause - elapsed);
    return std::max(left, std::chrono::seconds(1));
}

void AccountSite::note_failure(const std::string& email) {
    std::lock_guard lock(failures_mutex_);
    // The first failure of an address creates its record with a count of 0, which the next line
    // raises to 1.
    Failures& failures = failures_[email];
    ++failures.count;
    failures.last = std::chrono::steady_clock::now();
}

void AccountSite::forget_failures(const std::string& email) {
    std::lock_guard lock(failures_mutex_);
    failures_.erase(email);
}

} // namespace zuv::testing::fake_site
