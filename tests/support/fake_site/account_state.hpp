#pragma once
// The fake site's accounts: who is registered, their sessions, the one-time tokens of the
// verification and reset links, the mails sent (the outbox) and each account's notifications.
// Kept in memory and, when a state file is given, written there after every change and read
// back at the next start. Passwords and tokens are kept only as salted or plain hashes.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::testing::fake_site {

// Milliseconds since 1970.
std::int64_t now_ms();

// 64 lower-case hexadecimal characters from the system's random source.
std::string random_token();

struct Notification {
    std::int64_t id = 0;
    std::string kind;
    std::string text;
    std::optional<std::string> link;
    std::string at; // the site's time stamp text
    bool read = false;
};

struct Account {
    std::string id;
    std::string name;
    std::string email; // lower case
    std::string salt;
    std::string password_hash;
    std::int64_t joined = 0; // milliseconds since 1970
    bool email_verified = false;
    std::string locale = "tr";
    std::vector<Notification> notifications;
};

struct Session {
    std::string account_id;
    std::int64_t expires_at = 0;
};

// A verification or reset link's token.
struct LinkToken {
    std::string kind; // "verify" or "reset"
    std::string account_id;
    std::int64_t expires_at = 0;
};

// One mail the site sent: {"to", "kind", "locale", "link", "at"}.
using Mail = nlohmann::json;

struct AccountState {
    std::map<std::string, Account> accounts; // by id
    std::map<std::string, Session> sessions; // by the token's hash
    std::map<std::string, LinkToken> links;  // by the token's hash
    std::vector<Mail> outbox;
    std::int64_t next_notification = 1;

    Account* find_by_email(const std::string& email);
    Account* find_by_id(const std::string& id);
    // The account of a live session token.
    Account* session_account(const std::optional<std::string>& token);

    void set_password(Account& account, const std::string& password);
    bool password_matches(const Account& account, const std::string& password) const;

    // A new session of the account; its token.
    std::string open_session(const std::string& account_id, std::int64_t lifetime_ms);
    void close_session(const std::string& token);
    void close_sessions_of(const std::string& account_id);

    // A new link token; its text. Any earlier token of the same kind for the account goes.
    std::string open_link(const std::string& kind, const std::string& account_id,
                          std::int64_t lifetime_ms);
    // The account of a live token of this kind.
    std::optional<std::string> link_owner(const std::string& kind, const std::string& token);
    // The same, the token used up.
    std::optional<std::string> use_link(const std::string& kind, const std::string& token);
};

class AccountStore {
public:
    // Reads the state file when there is one (a file that does not read starts empty).
    explicit AccountStore(std::filesystem::path state_file);

    // Runs `change` on the state under the lock and writes the state file afterwards.
    template <class F>
    auto with_state(F&& change) {
        std::lock_guard lock(mutex_);
        struct SaveAfter {
            AccountStore& store;
            ~SaveAfter() { store.save(); }
        } save_after{*this};
        return change(state_);
    }

private:
    void save() const;

    std::mutex mutex_;
    std::filesystem::path state_file_;
    AccountState state_;
};

} // namespace zuv::testing::fake_site
