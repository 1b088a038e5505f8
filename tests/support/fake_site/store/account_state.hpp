#pragma once
// The fake site's accounts: who is registered, their sessions, the one-time tokens of the
// verification and reset links, the mails sent (the outbox) and each account's notifications.
// Passwords and tokens are kept only as salted or plain hashes. The times are the site clock's
// milliseconds since 1970, handed in as `now`.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_site/site_records.hpp"
#include "support/fake_site/store/discussion_site.hpp"

namespace zuv::testing::fake_site {

struct Notification {
    std::int64_t id = 0;
    std::string kind;
    std::string text;
    std::optional<std::string> link;
    std::string at; // the site's time stamp text
    bool read = false;
};

struct Account {
    std::string id = {};
    std::string name = {};
    std::string email = {}; // lower case
    std::string salt = {};
    std::string password_hash = {};
    std::int64_t joined = 0; // milliseconds since 1970
    bool email_verified = false;
    std::string locale = "tr";
    std::vector<Notification> notifications = {};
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

struct AccountState {
    std::map<std::string, Account> accounts; // by id
    std::map<std::string, Session> sessions; // by the token's hash
    std::map<std::string, LinkToken> links;  // by the token's hash
    std::vector<SentMail> outbox;
    std::int64_t next_notification = 1;
    DiscussionState discussions; // the topics and comments the accounts wrote

    Account* find_by_email(const std::string& email);
    Account* find_by_id(const std::string& id);
    // The account of a live session token.
    Account* session_account(const std::optional<std::string>& token, std::int64_t now);

    // Registers the account under a new id, with this password: the account as stored.
    Account& add_account(Account account, const std::string& password);
    void set_password(Account& account, const std::string& password);
    bool password_matches(const Account& account, const std::string& password) const;

    // A new session of the account; its token.
    std::string open_session(const std::string& account_id, std::int64_t lifetime_ms,
                             std::int64_t now);
    void close_session(const std::string& token);
    void close_sessions_of(const std::string& account_id);

    // A new link token; its text. Any earlier token of the same kind for the account goes.
    std::string open_link(const std::string& kind, const std::string& account_id,
                          std::int64_t lifetime_ms, std::int64_t now);
    // The account of a live token of this kind.
    std::optional<std::string> link_owner(const std::string& kind, const std::string& token,
                                          std::int64_t now);
    // The same, the token used up.
    std::optional<std::string> use_link(const std::string& kind, const std::string& token,
                                        std::int64_t now);
};

} // namespace zuv::testing::fake_site
