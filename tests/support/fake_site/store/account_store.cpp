/*
 * Turns the accounts' state into JSON and back, and keeps that JSON on disk for the store. The
 * constructor loads the state file once; after that with_state runs a change under the lock and
 * its guard calls save() before the lock is released, so save() takes no lock itself and relies on
 * the caller holding it. Each save writes the whole state. The key names in account_state_json and
 * account_state_from must stay in step, because a missing key, "discussions" apart, makes the
 * whole file count as unreadable.
 */
#include "support/fake_site/store/account_store.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include <sodium.h>

#include "support/fake_site/store/sent_mail_json.hpp"

namespace zuv::testing::fake_site {
namespace {

nlohmann::json stored_notification_json(const Notification& n) {
    // A notification without a link still gets the "link" key, as null, because the loader looks
    // it up with at(), which throws on a missing key.
    return {{"id", n.id},     {"kind", n.kind},
            {"text", n.text}, {"link", n.link ? nlohmann::json(*n.link) : nlohmann::json(nullptr)},
            {"at", n.at},     {"read", n.read}};
}

nlohmann::json account_state_json(const AccountState& state) {
    nlohmann::json accounts = nlohmann::json::array();
    for (const auto& [id, a] : state.accounts) {
        nlohmann::json notes = nlohmann::json::array();
        for (const Notification& n : a.notifications) {
            notes.push_back(stored_notification_json(n));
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
    // Sessions and links are objects keyed by the token's hash, since the records do not hold it
    // themselves; accounts carry their id and so fit in an array.
    nlohmann::json sessions = nlohmann::json::object();
    for (const auto& [hash, s] : state.sessions) {
        sessions[hash] = {{"account", s.account_id}, {"expiresAt", s.expires_at}};
    }
    nlohmann::json links = nlohmann::json::object();
    for (const auto& [hash, l] : state.links) {
        links[hash] = {{"kind", l.kind}, {"account", l.account_id}, {"expiresAt", l.expires_at}};
    }
    nlohmann::json outbox = nlohmann::json::array();
    for (const SentMail& mail : state.outbox) {
        outbox.push_back(mail_json(mail));
    }
    return {{"accounts", accounts},
            {"sessions", sessions},
            {"links", links},
            {"outbox", outbox},
            {"nextNotification", state.next_notification},
            {"discussions", discussion_json(state.discussions)}};
}

AccountState account_state_from(const nlohmann::json& value) {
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
            // Any "link" that is not a string, null included, loads as no link.
            account.notifications.push_back({.id = n.at("id"),
                                             .kind = n.at("kind"),
                                             .text = n.at("text"),
                                             .link = n.at("link").is_string()
                                                         ? std::optional<std::string>(n.at("link"))
                                                         : std::nullopt,
                                             .at = n.at("at"),
                                             .read = n.at("read")});
        }
        // emplace keeps the first of two accounts with the same id. The key is copied from the
        // account before the account is moved into the map.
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
        state.outbox.push_back(mail_from(mail));
    }
    state.next_notification = value.at("nextNotification");
    // The one optional key: a state file without it still loads, with no discussions.
    if (value.contains("discussions")) {
        state.discussions = discussion_state_from(value.at("discussions"));
    }
    return state;
}

} // namespace

AccountStore::AccountStore(std::filesystem::path state_file) : state_file_(std::move(state_file)) {
    // sodium_init() returns 1 when the library is already set up, so a second store in the same
    // process is fine; only a negative result is a failure.
    if (sodium_init() < 0) {
        throw std::runtime_error("the fake site needs libsodium");
    }
    if (state_file_.empty()) {
        return;
    }
    std::ifstream in(state_file_, std::ios::binary);
    if (!in) {
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken text gives a discarded value instead of a throw. The
    // first at() on that value then throws a json exception, so bad syntax and missing or mistyped
    // keys end in the same catch below.
    const nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    try {
        state_ = account_state_from(value);
    } catch (const nlohmann::json::exception&) {
        state_ = AccountState{};
    }
}

void AccountStore::save() const {
    if (state_file_.empty()) {
        return;
    }
    // The temporary file lies beside the state file, so the rename stays within one directory:
    // "state.json" is written as "state.json.tmp" first.
    const std::filesystem::path temporary = state_file_.string() + ".tmp";
    {
        // The inner scope closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << account_state_json(state_).dump(2) << '\n';
        if (!out) {
            return;
        }
    }
    // It holds password hashes and the tokens of live links: for its owner only.
    std::error_code ignored;
    std::filesystem::permissions(
        temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        ignored);
    // Readers of the state file's name meet the old text or the new one, not a half-written mix.
    // If the rename fails, the state in memory is unaffected and the next change writes it all
    // again.
    std::filesystem::rename(temporary, state_file_, ignored);
}

} // namespace zuv::testing::fake_site
