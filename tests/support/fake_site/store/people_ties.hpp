#pragma once
// What the fake site keeps between its people: connection requests and connections, blocks
// and mutes, and the reports it received. In memory only, under its own lock; the accounts it
// names live in the account store. Every tie carries a sequence number, the lists' numeric
// `before` cursor, and the site clock's time.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zuv::testing::fake_site {

// A connection request (`from` asked `to`) or a connection (either way).
struct Tie {
    std::string from;
    std::string to;
    bool connected = false;
    std::int64_t seq = 0;
    std::int64_t at = 0;
};

// `owner` blocked ("engel") or muted ("sessiz") `target`.
struct Block {
    std::string owner;
    std::string target;
    std::string kind;
    std::int64_t seq = 0;
    std::int64_t at = 0;
};

struct PersonReport {
    std::int64_t id = 0;
    std::string reporter;
    std::string subject; // the reported id: a person's, a message's, a post's
    std::string kind;
    std::string reason;
    std::string note;
};

// What a connection step came to.
struct ConnectOutcome {
    std::optional<std::string> state;   // the new state, when the step was taken
    std::optional<std::string> refusal; // else the site's error code
};

// The most requests one account may have waiting at once.
inline constexpr std::size_t waiting_request_limit = 50;

class PeopleTies {
public:
    // "none", "out" (me asked other), "in" (other asked me) or "on", as `me` sees it.
    std::string state_between(const std::string& me, const std::string& other) const;
    // One of "request", "cancel", "accept", "decline", "remove"; a step that does not fit the
    // state leaves it as it is. A request past the limit of waiting ones is "cok-bekleyen".
    ConnectOutcome connect(const std::string& me, const std::string& other,
                           const std::string& action, std::int64_t now);
    // The ties of `me` in the list "in", "out" or "on", newest first: (other's id, tie).
    std::vector<std::pair<std::string, Tie>> list(const std::string& me,
                                                  const std::string& which) const;

    // The kind now in force from `owner` on `target`, none after a lift. A block ends the
    // connection and the requests between the two.
    std::optional<std::string> set_block(const std::string& owner, const std::string& target,
                                         const std::optional<std::string>& kind, std::int64_t now);
    // The block ("engel") or mute ("sessiz") now in force from `owner` on `target`.
    std::optional<std::string> block_kind(const std::string& owner,
                                          const std::string& target) const;
    // How many people `person` is connected with.
    std::size_t connection_count(const std::string& person) const;
    // The blocks and mutes that `owner` set, newest first.
    std::vector<Block> blocks_of(const std::string& owner) const;
    // Whether either blocked the other: then neither sees the other's profile or card, and
    // neither can write to the other.
    bool blocked_either_way(const std::string& a, const std::string& b) const;

    // Keeps the report; its id.
    std::int64_t add_report(PersonReport report);
    std::vector<PersonReport> reports() const;

private:
    Tie* find_tie(const std::string& a, const std::string& b);
    const Tie* find_tie(const std::string& a, const std::string& b) const;
    std::size_t waiting_from(const std::string& me) const;

    mutable std::mutex mutex_;
    std::vector<Tie> ties_;
    std::vector<Block> blocks_;
    std::vector<PersonReport> reports_;
    std::int64_t next_seq_ = 1;
};

} // namespace zuv::testing::fake_site
