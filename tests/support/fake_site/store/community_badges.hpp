#pragma once
// The fake site's badge rules, worked out from what it keeps of a community each time they are
// asked for. The community holds "kurulus" (when it was made) and "kalabalik" from 10 members
// on; its chat stars are the members with 3 messages or more (at most 3, the most active
// first). A member holds "kurucu" as its founder, "ilk-on" as one of its first ten members,
// "sohbet-yildizi" as a chat star and "yil" with the whole years since joining, from one on.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_site/store/community_site.hpp"

namespace zuv::testing::fake_site {

struct EarnedBadge {
    std::string key;
    std::optional<std::int64_t> at;
    std::optional<std::int64_t> years;
};

// A progress entry: the count reached and the target.
using BadgeProgress = std::map<std::string, std::pair<std::int64_t, std::int64_t>>;

std::vector<EarnedBadge> community_badges(const SiteCommunity& community);
BadgeProgress community_progress(const SiteCommunity& community);
std::vector<std::string> chat_stars(const SiteCommunity& community);

// Of a member ("uye"); nothing for anyone else.
std::vector<EarnedBadge> member_badges(const SiteCommunity& community, const std::string& account,
                                       std::int64_t now);
BadgeProgress member_progress(const SiteCommunity& community, const std::string& account);

} // namespace zuv::testing::fake_site
