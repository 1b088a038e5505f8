/*
 * Holds the membership and permission rules of the communities. The checks on SiteCommunity go
 * through membership_of() and count an account as a member only in state "uye", so requests,
 * invitations and bans give no rights. CommunityState looks communities up, numbers audit entries
 * and, in act(), moves an account from one membership state to another.
 */
#include "support/fake_site/store/community_site.hpp"

#include <algorithm>

namespace zuv::testing::fake_site {

std::int64_t SiteCommunity::member_count() const {
    return std::ranges::count_if(members,
                                 [](const auto& entry) { return entry.second.state == "uye"; });
}

const CommunityMembership* SiteCommunity::membership_of(const std::string& account) const {
    const auto found = members.find(account);
    return found == members.end() ? nullptr : &found->second;
}

bool SiteCommunity::is_member(const std::string& account) const {
    const CommunityMembership* membership = membership_of(account);
    return membership != nullptr && membership->state == "uye";
}

bool SiteCommunity::is_moderator(const std::string& account) const {
    const CommunityMembership* membership = membership_of(account);
    return membership != nullptr && membership->state == "uye" &&
           (membership->role == "sahip" || membership->role == "yonetici");
}

const OwnershipOffer* SiteCommunity::open_transfer(std::int64_t now) const {
    // The offer lapses at `until` itself: with `until` 1000 it is open at 999 and gone at 1000.
    return transfer && transfer->until > now ? &*transfer : nullptr;
}

bool SiteCommunity::may(const std::string& account, std::int64_t bits) const {
    const CommunityMembership* membership = membership_of(account);
    if (membership == nullptr || membership->state != "uye") {
        return false;
    }
    // The founder passes by role, whatever `perms` holds. A "yonetici" needs all the bits asked
    // for: with `perms` 5, `bits` 4 passes and `bits` 6 does not, as 5 & 6 is 4.
    return membership->role == "sahip" ||
           (membership->role == "yonetici" && (membership->perms & bits) == bits);
}

void CommunityState::record(SiteCommunity& community, AuditEntry entry) {
    // Replaces whatever id the caller put in the entry, so ids rise across all communities and one
    // community's log may have gaps.
    entry.id = next_audit_entry++;
    community.audit.push_back(std::move(entry));
}

SiteCommunity* CommunityState::find(const std::string& key) {
    const auto found = std::ranges::find_if(communities, [&](const SiteCommunity& community) {
        return community.id == key || community.slug == key;
    });
    // Points into the vector, so it must not be kept across adding a community.
    return found == communities.end() ? nullptr : &*found;
}

bool CommunityState::is_official(const SiteCommunity& community) const {
    // The object check comes first because `official` starts as null, and value() throws on
    // anything but an object.
    return official.is_object() && official.value("id", "") == community.id;
}

MembershipOutcome CommunityState::act(SiteCommunity& community, const std::string& account,
                                      const std::string& action, bool on, std::int64_t now) {
    const auto found = community.members.find(account);
    CommunityMembership* current = found == community.members.end() ? nullptr : &found->second;
    const auto becomes = [&](const std::string& state) {
        // Creates the entry when there is none; an existing one keeps its role, mute setting and
        // permission bits, and only the state and its time change.
        CommunityMembership& membership = community.members[account];
        membership.state = state;
        membership.at = now;
        return MembershipOutcome{.membership = membership, .refusal = std::nullopt};
    };
    const auto removed = [&] {
        // Erasing an absent account does nothing, so "ayril" from someone without a membership
        // also succeeds, with no membership in the outcome.
        community.members.erase(account);
        return MembershipOutcome{.membership = std::nullopt, .refusal = std::nullopt};
    };
    const bool member = current != nullptr && current->state == "uye";
    const bool invited = current != nullptr && current->state == "davet";
    // Checked before any action, so a banned account cannot shed the ban by leaving and joining
    // again.
    if (current != nullptr && current->state == "yasakli") {
        return MembershipOutcome{.membership = std::nullopt, .refusal = "yasakli"};
    }
    // Both actions take the same path: the community's visibility and any invitation decide the
    // result, not which of the two was sent. "katil" on an "onayli" community becomes a request,
    // and "istek" on an "acik" one joins at once.
    if (action == "katil" || action == "istek") {
        if (member) {
            return MembershipOutcome{.membership = *current, .refusal = std::nullopt};
        }
        // An invitation admits the account whatever the visibility, which is the way into a
        // "gizli" community.
        if (invited || community.visibility == "acik") {
            return becomes("uye");
        }
        if (community.visibility == "onayli") {
            return becomes("istek");
        }
        return MembershipOutcome{.membership = std::nullopt, .refusal = "davet"};
    }
    if (action == "istek-iptal") {
        if (current == nullptr || current->state != "istek") {
            return MembershipOutcome{.membership = std::nullopt, .refusal = "istek-yok"};
        }
        return removed();
    }
    if (action == "ayril") {
        // The founder cannot leave, so the community keeps its "sahip". For others this also drops
        // a pending request or an invitation.
        if (current != nullptr && current->role == "sahip") {
            return MembershipOutcome{.membership = std::nullopt, .refusal = "sahip"};
        }
        return removed();
    }
    // "sessiz"
    if (!member) {
        return MembershipOutcome{.membership = std::nullopt, .refusal = "uye-degil"};
    }
    current->muted = on;
    return MembershipOutcome{.membership = *current, .refusal = std::nullopt};
}

} // namespace zuv::testing::fake_site
