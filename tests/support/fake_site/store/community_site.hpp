#pragma once
// What the fake site keeps of its communities, in memory only, under a lock of its own: each
// community with its members and their states ("uye", "istek", "davet"), and the official
// community that "api/me" names; each community's chat and visits. A route that needs the accounts
// too takes the account store's lock first and this one inside it (community_routes.cpp does both).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_site/store/community_chat.hpp"
#include "support/fake_site/store/locked_state.hpp"
#include "support/fake_site/store/profile_state.hpp"

namespace zuv::testing::fake_site {

struct CommunityMembership {
    std::string state;               // "uye", "istek", "davet" or "yasakli" (banned)
    std::optional<std::string> role; // "sahip" for the founder, "yonetici"; none for a member
    bool muted = false;
    std::int64_t at = 0;    // when the state was reached
    std::int64_t perms = 0; // a moderator's permission bits
};

// The owner's open offer of the community to one of its moderators, until a time.
struct OwnershipOffer {
    std::string to; // account id
    std::int64_t until = 0;
};

// One entry of a community's audit log: who did what to whom (or to which part), when.
struct AuditEntry {
    std::int64_t id = 0;
    std::int64_t at = 0;
    std::string actor; // account id
    std::string action;
    std::optional<std::string> target_user; // account id
    std::optional<std::string> target;      // a part of the community: "avatar", a field
    std::optional<std::string> detail;
};

// One visit of a community's page: the body of "iz" as sent, when, and by whom (none signed out).
struct CommunityVisit {
    nlohmann::json body;
    std::int64_t at = 0;
    std::optional<std::string> visitor;
};

struct SiteCommunity {
    std::string id;
    std::string slug; // lower case
    std::string name;
    std::string about;
    std::optional<std::string> rules;
    std::optional<std::string> category;
    std::vector<std::string> agents;
    std::optional<std::string> avatar; // picture paths under "/m/c/"
    std::optional<std::string> cover;
    std::string visibility; // "acik", "onayli" or "gizli"
    std::string owner;      // account id
    std::int64_t created_at = 0;
    std::map<std::string, CommunityMembership> members; // by account id, every state
    CommunityChat chat;
    std::vector<CommunityVisit> visits; // in order
    std::optional<OwnershipOffer> transfer;
    std::vector<AuditEntry> audit; // oldest first

    // The open offer at `now`: none when there is none or it has lapsed.
    const OwnershipOffer* open_transfer(std::int64_t now) const;
    // Whether the account is the owner, or a moderator holding every bit of `bits`.
    bool may(const std::string& account, std::int64_t bits) const;

    std::int64_t member_count() const;
    // A member who moderates: the founder or a "yonetici".
    bool is_moderator(const std::string& account) const;
    // The account's membership in any state; none when it has none.
    const CommunityMembership* membership_of(const std::string& account) const;
    bool is_member(const std::string& account) const;
};

// What a membership action leads to: the membership now, or the site's refusal.
struct MembershipOutcome {
    std::optional<CommunityMembership> membership;
    std::optional<std::string> refusal; // the error code, answered with 403
};

struct CommunityState {
    std::vector<SiteCommunity> communities;        // in the order they were made
    nlohmann::json official = nullptr;             // the "official" entry of api/me, as set
    std::int64_t next_chat_line = 1;               // the id of the next chat message, site-wide
    std::int64_t next_audit_entry = 1;             // the id of the next audit entry, site-wide
    std::map<std::string, StoredPicture> pictures; // the pictures, by path under "/m/c/"

    // Adds the entry to the community's log under the next id.
    void record(SiteCommunity& community, AuditEntry entry);

    // By id or slug; none for an unknown one.
    SiteCommunity* find(const std::string& key);
    // Whether `official` names the community.
    bool is_official(const SiteCommunity& community) const;
    // The action "katil", "istek", "istek-iptal", "ayril" or "sessiz" (with `on`) of the account.
    MembershipOutcome act(SiteCommunity& community, const std::string& account,
                          const std::string& action, bool on, std::int64_t now);
};

using CommunitySite = LockedState<CommunityState>;

} // namespace zuv::testing::fake_site
