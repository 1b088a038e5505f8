/*
 * Holds the accounts, sessions, links and mails of the fake site and keeps them in a JSON file.
 * Session and link tokens are random; the state keys them by their hash, so each lookup hashes the
 * presented token again. AccountStore loads the file when it is built and writes it whole in save,
 * with state_json and state_from as the two halves of one format. The constructor also initialises
 * libsodium, which the tokens and hashes depend on.
 */
#include "support/fake_site/account_state.hpp"

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include <sodium.h>

namespace zuv::testing::fake_site {
namespace {

std::string to_hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing zero byte, so the buffer has one place more than the
    // digits and pop_back removes it: 32 bytes need 65 places and give 64 characters.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

std::string random_hex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return to_hex(buffer.data(), buffer.size());
}

// BLAKE2b-256 of the text, keyed with the key when one is given.
std::string hash_hex(const std::string& text, const std::string& key = {}) {
    // The same text and key give the same digest, which lets token hashes serve as map keys. A
    // salt is used as its hexadecimal text, so 16 random bytes become a 32-byte key, within the 16
    // to 64 bytes that libsodium accepts.
    std::array<unsigned char, crypto_generichash_BYTES> out{};
    crypto_generichash(
        out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
        key.empty() ? nullptr : reinterpret_cast<const unsigned char*>(key.data()), key.size());
    return to_hex(out.data(), out.size());
}

// The expired sessions and link tokens go before every change.
template <class Map>
void drop_expired(Map& map, std::int64_t now) {
    // erase invalidates the iterator it is given, so the loop goes on from the one it returns. An
    // entry whose expiry equals now is already gone.
    for (auto it = map.begin(); it != map.end();) {
        it = it->second.expires_at <= now ? map.erase(it) : std::next(it);
    }
}

nlohmann::json notification_json(const Notification& n) {
    return {{"id", n.id},     {"kind", n.kind},
            {"text", n.text}, {"link", n.link ? nlohmann::json(*n.link) : nlohmann::json(nullptr)},
            {"at", n.at},     {"read", n.read}};
}

// Each name written here is read by state_from, so the two must change together. Accounts form an
// array because each carries its id; sessions and links are objects keyed by token hash.
nlohmann::json state_json(const AccountState& state) {
    nlohmann::json accounts = nlohmann::json::array();
    for (const auto& [id, a] : state.accounts) {
        nlohmann::json notes = nlohmann::json::array();
        for (const Notification& n : a.notifications) {
            notes.push_back(notification_json(n));
        }
        accounts.push_back({{"id", a.id},
                            {"name", a.name},
                            {"email", a.email},
                            {"salt", a.salt},
                            {"passwordHash", a.password_hash},
                            {"joined", a.joined},
                            {"emailVerified", a.email_verified},
                            {"locale", a.locale},
                            {"notifications", notes}});
    }
    nlohmann::json sessions = nlohmann::json::object();
    for (const auto& [hash, s] : state.sessions) {
        sessions[hash] = {{"account", s.account_id}, {"expiresAt", s.expires_at}};
    }
    nlohmann::json links = nlohmann::json::object();
    for (const auto& [hash, l] : state.links) {
        links[hash] = {{"kind", l.kind}, {"account", l.account_id}, {"expiresAt", l.expires_at}};
    }
    return {{"accounts", accounts},
            {"sessions", sessions},
            {"links", links},
            {"outbox", state.outbox},
            {"nextNotification", state.next_notification}};
}

// at throws when a member is missing, and a conversion throws on a wrong type. The AccountStore
// constructor then starts with an empty state, so a new member read with at makes every older file
// load as empty.
AccountState state_from(const nlohmann::json& value) {
    AccountState state;
    for (const nlohmann::json& a : value.at("accounts")) {
        Account account{.id = a.at("id"),
                        .name = a.at("name"),
                        .email = a.at("email"),
                        .salt = a.at("salt"),
                        .password_hash = a.at("passwordHash"),
                        .joined = a.at("joined"),
                        .email_verified = a.at("emailVerified"),
                        .locale = a.at("locale"),
                        .notifications = {}};
        for (const nlohmann::json& n : a.at("notifications")) {
            account.notifications.push_back({.id = n.at("id"),
                                             .kind = n.at("kind"),
                                             .text = n.at("text"),
                                             .link = n.at("link").is_string()
                                                         ? std::optional<std::string>(n.at("link"))
                                                         : std::nullopt,
                                             .at = n.at("at"),
                                             .read = n.at("read")});
        }
        state.accounts.emplace(account.id, std::move(account));
    }
    for (const auto& [hash, s] : value.at("sessions").items()) {
        state.sessions[hash] = {.account_id = s.at("account"), .expires_at = s.at("expiresAt")};
    }
    for (const auto& [hash, l] : value.at("links").items()) {
        state.links[hash] = {
            .kind = l.at("kind"), .account_id = l.at("account"), .expires_at = l.at("expiresAt")};
    }
    for (const nlohmann::json& mail : value.at("outbox")) {
        state.outbox.push_back(mail);
    }
    state.next_notification = value.at("nextNotification");
    return state;
}

} // namespace

std::int64_t now_ms() {
    using namespace std::chrono;
    // Wall-clock time, because expiry times are saved to the file and must still mean the same in
    // a later process; a steady clock has no such fixed origin.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string random_token() {
    return random_hex(32);
}

// Compares exactly and walks through all accounts, so the caller must pass the address in the
// lower case in which it is stored.
Account* AccountState::find_by_email(const std::string& email) {
    for (auto& [id, account] : accounts) {
        if (account.email == email) {
            return &account;
        }
    }
    return nullptr;
}

Account* AccountState::find_by_id(const std::string& id) {
    const auto found = accounts.find(id);
    return found == accounts.end() ? nullptr : &found->second;
}

Account* AccountState::session_account(const std::optional<std::string>& token) {
    if (!token) {
        return nullptr;
    }
    // Expired sessions are dropped first, so whatever the lookup finds is still live. A lookup
    // does not extend a session, and one whose account is gone gives null through find_by_id.
    drop_expired(sessions, now_ms());
    const auto found = sessions.find(hash_hex(*token));
    return found == sessions.end() ? nullptr : find_by_id(found->second.account_id);
}

void AccountState::set_password(Account& account, const std::string& password) {
    // Each call draws a new salt, so setting the same password twice gives different hashes. The
    // salt must be in place first because the hash is keyed with it.
    account.salt = random_hex(16);
    account.password_hash = hash_hex(password, account.salt);
}

bool AccountState::password_matches(const Account& account, const std::string& password) const {
    return hash_hex(password, account.salt) == account.password_hash;
}

std::string AccountState::open_session(const std::string& account_id, std::int64_t lifetime_ms) {
    const std::string token = random_token();
    // Only the hash is kept, so the returned token cannot be recovered from the state later. The
    // expiry is fixed here as an absolute time in milliseconds.
    sessions[hash_hex(token)] = {.account_id = account_id, .expires_at = now_ms() + lifetime_ms};
    return token;
}

void AccountState::close_session(const std::string& token) {
    sessions.erase(hash_hex(token));
}

void AccountState::close_sessions_of(const std::string& account_id) {
    std::erase_if(sessions,
                  [&](const auto& entry) { return entry.second.account_id == account_id; });
}

std::string AccountState::open_link(const std::string& kind, const std::string& account_id,
                                    std::int64_t lifetime_ms) {
    // An account has at most one link of each kind: asking again makes the earlier one useless,
    // while a link of the other kind stays.
    std::erase_if(links, [&](const auto& entry) {
        return entry.second.kind == kind && entry.second.account_id == account_id;
    });
    const std::string token = random_token();
    links[hash_hex(token)] = {
        .kind = kind, .account_id = account_id, .expires_at = now_ms() + lifetime_ms};
    return token;
}

std::optional<std::string> AccountState::link_owner(const std::string& kind,
                                                    const std::string& token) {
    drop_expired(links, now_ms());
    const auto found = links.find(hash_hex(token));
    // A token of another kind is refused but not removed, so a reset token sent to the
    // verification route still works for the reset.
    if (found == links.end() || found->second.kind != kind) {
        return std::nullopt;
    }
    return found->second.account_id;
}

// Looks up and removes in one step, which makes a link good for one use. A failed lookup removes
// nothing.
std::optional<std::string> AccountState::use_link(const std::string& kind,
                                                  const std::string& token) {
    auto owner = link_owner(kind, token);
    if (owner) {
        links.erase(hash_hex(token));
    }
    return owner;
}

AccountStore::AccountStore(std::filesystem::path state_file) : state_file_(std::move(state_file)) {
    // sodium_init returns 1 when the library was already initialised, so only a negative value is
    // a failure and several stores can exist in one process.
    if (sodium_init() < 0) {
        throw std::runtime_error("the fake site needs libsodium");
    }
    // With no path the state lives in memory only, and save returns early for the same reason. A
    // file that cannot be opened, as on the first run, also leaves the state empty.
    if (state_file_.empty()) {
        return;
    }
    std::ifstream in(state_file_, std::ios::binary);
    if (!in) {
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken text gives a discarded value instead of throwing. state_from
    // then throws on its first at, so bad syntax and a wrong structure end in the same handler.
    const nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    try {
        state_ = state_from(value);
    } catch (const nlohmann::json::exception&) {
        state_ = AccountState{};
    }
}

void AccountStore::save() const {
    if (state_file_.empty()) {
        return;
    }
    // The state goes to a neighbouring file first and then takes the real name by a rename, so a
    // reader finds either the old content or the new. The same directory keeps the rename within
    // one file system.
    const std::filesystem::path temporary = state_file_.string() + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << state_json(state_).dump(2) << '\n';
        // A failure seen here returns before the rename and leaves the previous state file in
        // place.
        if (!out) {
            return;
        }
    }
    // It holds password hashes and the tokens of live links: for its owner only.
    std::error_code ignored;
    // Set before the rename, because the file keeps its permissions when it takes the final name.
    std::filesystem::permissions(
        temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        ignored);
    std::filesystem::rename(temporary, state_file_, ignored);
}

} // namespace zuv::testing::fake_site
