/*
 * Keeps the ties between pairs of people, the blocks one person sets on another, and the reports.
 * A tie is stored once, with its direction: connect() adds it as a waiting request, turns it into
 * a connection or drops it, and an "engel" block removes it. Ties and blocks draw `seq` from one
 * counter, by which the lists sort newest first. find_tie() and waiting_from() take no lock and
 * rely on the caller holding it.
 */
#include "support/fake_site/store/people_ties.hpp"

#include <algorithm>
#include <utility>

namespace zuv::testing::fake_site {
namespace {

bool tie_joins(const Tie& tie, const std::string& a, const std::string& b) {
    // Direction is ignored, so a request from either person finds the same tie and connect() does
    // not add a second one for the pair.
    return (tie.from == a && tie.to == b) || (tie.from == b && tie.to == a);
}

} // namespace

Tie* PeopleTies::find_tie(const std::string& a, const std::string& b) {
    const auto found =
        std::ranges::find_if(ties_, [&](const Tie& t) { return tie_joins(t, a, b); });
    return found == ties_.end() ? nullptr : &*found;
}

const Tie* PeopleTies::find_tie(const std::string& a, const std::string& b) const {
    const auto found =
        std::ranges::find_if(ties_, [&](const Tie& t) { return tie_joins(t, a, b); });
    return found == ties_.end() ? nullptr : &*found;
}

std::size_t PeopleTies::waiting_from(const std::string& me) const {
    // Connected ties do not count, so an accepted request frees a place under the limit.
    return static_cast<std::size_t>(
        std::ranges::count_if(ties_, [&](const Tie& t) { return !t.connected && t.from == me; }));
}

std::string PeopleTies::state_between(const std::string& me, const std::string& other) const {
    std::lock_guard lock(mutex_);
    const Tie* tie = find_tie(me, other);
    if (tie == nullptr) {
        return "none";
    }
    if (tie->connected) {
        return "on";
    }
    // The same waiting tie reads differently from each end: after A asks B, A sees "out" and B
    // sees "in".
    return tie->from == me ? "out" : "in";
}

ConnectOutcome PeopleTies::connect(const std::string& me, const std::string& other,
                                   const std::string& action, std::int64_t now) {
    {
        std::lock_guard lock(mutex_);
        Tie* tie = find_tie(me, other);
        const auto drop = [&] {
            std::erase_if(ties_, [&](const Tie& t) { return tie_joins(t, me, other); });
        };
        if (action == "request" && tie == nullptr) {
            // Only a new request meets the limit, and it is refused once that many are already
            // waiting.
            if (waiting_from(me) >= waiting_request_limit) {
                return {.state = std::nullopt, .refusal = "cok-bekleyen"};
            }
            ties_.push_back(
                {.from = me, .to = other, .connected = false, .seq = next_seq_++, .at = now});
        } else if ((action == "accept" || action == "request") && tie != nullptr &&
                   !tie->connected && tie->to == me) {
            // Asking someone who has already asked you accepts their request. The new `seq` moves
            // the tie to the top of the "on" list.
            tie->connected = true;
            tie->seq = next_seq_++;
            tie->at = now;
        } else if ((action == "cancel" && tie != nullptr && !tie->connected && tie->from == me) ||
                   (action == "decline" && tie != nullptr && !tie->connected && tie->to == me) ||
                   (action == "remove" && tie != nullptr && tie->connected)) {
            // Only the sender cancels and only the receiver declines a waiting request, while
            // either of them removes a connection.
            drop();
        }
    }
    // state_between() locks for itself, so the scope above has to end first. An action that fitted
    // no branch changed nothing and simply gets the present state.
    return {.state = state_between(me, other), .refusal = std::nullopt};
}

std::vector<std::pair<std::string, Tie>> PeopleTies::list(const std::string& me,
                                                          const std::string& which) const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, Tie>> found;
    for (const Tie& tie : ties_) {
        // A connection is listed for both people whoever asked first, each time paired with the
        // other one's id. An unknown `which` matches nothing and gives an empty list.
        if (which == "on" && tie.connected && (tie.from == me || tie.to == me)) {
            found.emplace_back(tie.from == me ? tie.to : tie.from, tie);
        } else if (which == "out" && !tie.connected && tie.from == me) {
            found.emplace_back(tie.to, tie);
        } else if (which == "in" && !tie.connected && tie.to == me) {
            found.emplace_back(tie.from, tie);
        }
    }
    std::ranges::sort(found,
                      [](const auto& a, const auto& b) { return a.second.seq > b.second.seq; });
    return found;
}

std::optional<std::string> PeopleTies::set_block(const std::string& owner,
                                                 const std::string& target,
                                                 const std::optional<std::string>& kind,
                                                 std::int64_t now) {
    std::lock_guard lock(mutex_);
    // Dropping the old entry first keeps one block per owner and target, so a new kind replaces
    // the old. Without a kind this is the whole unblocking.
    std::erase_if(blocks_, [&](const Block& b) { return b.owner == owner && b.target == target; });
    if (!kind) {
        return std::nullopt;
    }
    if (*kind == "engel") {
        // Takes away a connection or a waiting request in either direction; lifting the block
        // later does not bring it back. Other kinds leave the tie alone.
        std::erase_if(ties_, [&](const Tie& t) { return tie_joins(t, owner, target); });
    }
    blocks_.push_back(
        {.owner = owner, .target = target, .kind = *kind, .seq = next_seq_++, .at = now});
    return kind;
}

std::optional<std::string> PeopleTies::block_kind(const std::string& owner,
                                                  const std::string& target) const {
    std::lock_guard lock(mutex_);
    const auto found = std::ranges::find_if(blocks_, [&](const Block& block) {
        // Direction matters here: a block set by the target on the owner is not found.
        return block.owner == owner && block.target == target;
    });
    return found == blocks_.end() ? std::nullopt : std::optional<std::string>(found->kind);
}

std::size_t PeopleTies::connection_count(const std::string& person) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::ranges::count_if(ties_, [&](const Tie& tie) {
        return tie.connected && (tie.from == person || tie.to == person);
    }));
}

std::vector<Block> PeopleTies::blocks_of(const std::string& owner) const {
    std::lock_guard lock(mutex_);
    std::vector<Block> found;
    for (const Block& block : blocks_) {
        if (block.owner == owner) {
            found.push_back(block);
        }
    }
    std::ranges::sort(found, [](const Block& a, const Block& b) { return a.seq > b.seq; });
    return found;
}

bool PeopleTies::blocked_either_way(const std::string& a, const std::string& b) const {
    std::lock_guard lock(mutex_);
    return std::ranges::any_of(blocks_, [&](const Block& block) {
        // Other kinds of block do not count, whoever set them.
        return block.kind == "engel" &&
               ((block.owner == a && block.target == b) || (block.owner == b && block.target == a));
    });
}

std::int64_t PeopleTies::add_report(PersonReport report) {
    std::lock_guard lock(mutex_);
    // Overwrites whatever id came in. Numbering by size, from 1, stays unique only while reports
    // are appended and not removed.
    report.id = static_cast<std::int64_t>(reports_.size()) + 1;
    reports_.push_back(std::move(report));
    return reports_.back().id;
}

std::vector<PersonReport> PeopleTies::reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

} // namespace zuv::testing::fake_site
