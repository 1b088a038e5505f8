/*
 * Keeps the accounts with their sessions and mailed links. Sessions and links are stored under the
 * hash of a random token, while the token itself goes only to the caller, so each look-up hashes
 * what it is given. The caller passes the time as now, and expired entries are removed when a
 * session or link is looked up, not by a timer.
 */
#include "support/fake_site/store/account_state.hpp"

#include <iterator>
#include <utility>

#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {
namespace {

// The expired sessions and link tokens go before every look-up.
template <class Map>
void drop_expired_entries(Map& map, std::int64_t now) {
    for (auto it = map.begin(); it != map.end();) {
        // An entry is already gone at its exact end: opened at 1000 for 500 ms, it works at 1499
        // and not at 1500. erase() returns the next iterator, so the loop never steps from a
        // removed entry.
        it = it->second.expires_at <= now ? map.erase(it) : std::next(it);
    }
}

} // namespace

// Accounts are keyed by id, so this walks through them and compares the address exactly, case
// included. The pointer leads to the stored account, so changes through it are kept.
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

Account* AccountState::session_account(const std::optional<std::string>& token, std::int64_t now) {
    if (!token) {
        return nullptr;
    }
    drop_expired_entries(sessions, now);
    const auto found = sessions.find(hash_hex(*token));
    // A session whose account no longer exists also gives null, through find_by_id.
    return found == sessions.end() ? nullptr : find_by_id(found->second.account_id);
}

Account& AccountState::add_account(Account account, const std::string& password) {
    account.id = "u" + random_token().substr(0, 15);
    set_password(account, password);
    // Copied out so that the key does not depend on the account being moved from.
    const std::string id = account.id;
    return accounts.emplace(id, std::move(account)).first->second;
}

// Each call draws a new salt, so the same password gets a different hash. Open sessions stay open;
// ending them takes close_sessions_of.
void AccountState::set_password(Account& account, const std::string& password) {
    account.salt = random_hex(16);
    account.password_hash = hash_hex(password, account.salt);
}

bool AccountState::password_matches(const Account& account, const std::string& password) const {
    return hash_hex(password, account.salt) == account.password_hash;
}

std::string AccountState::open_session(const std::string& account_id, std::int64_t lifetime_ms,
                                       std::int64_t now) {
    const std::string token = random_token();
    sessions[hash_hex(token)] = {.account_id = account_id, .expires_at = now + lifetime_ms};
    return token;
}

// An unknown token removes nothing.
void AccountState::close_session(const std::string& token) {
    sessions.erase(hash_hex(token));
}

void AccountState::close_sessions_of(const std::string& account_id) {
    std::erase_if(sessions,
                  [&](const auto& entry) { return entry.second.account_id == account_id; });
}

std::string AccountState::open_link(const std::string& kind, const std::string& account_id,
                                    std::int64_t lifetime_ms, std::int64_t now) {
    // A new link replaces the account's earlier ones of the same kind, so only the latest works;
    // links of other kinds stay.
    std::erase_if(links, [&](const auto& entry) {
        return entry.second.kind == kind && entry.second.account_id == account_id;
    });
    const std::string token = random_token();
    links[hash_hex(token)] = {
        .kind = kind, .account_id = account_id, .expires_at = now + lifetime_ms};
    return token;
}

// Only looks, so the link can still be used afterwards. A token of another kind is treated like an
// unknown one.
std::optional<std::string> AccountState::link_owner(const std::string& kind,
                                                    const std::string& token, std::int64_t now) {
    drop_expired_entries(links, now);
    const auto found = links.find(hash_hex(token));
    if (found == links.end() || found->second.kind != kind) {
        return std::nullopt;
    }
    return found->second.account_id;
}

std::optional<std::string> AccountState::use_link(const std::string& kind, const std::string& token,
                                                  std::int64_t now) {
    auto owner = link_owner(kind, token, now);
    // Erased only once kind and expiry have passed, so a try with the wrong kind leaves the link
    // usable; a second use finds nothing.
    if (owner) {
        links.erase(hash_hex(token));
    }
    return owner;
}

} // namespace zuv::testing::fake_site
