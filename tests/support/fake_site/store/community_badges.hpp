#pragma once
// The fake site's badges, worked out each time they are asked for from what it keeps of a
// community: its members in join order, its founder, its chat lines, when it was made and
// whether it is the official one. A community holds "resmi" while it is the official one,
// "buyuyen-100" and "buyuyen-1000" from that many members on, "canli" with 20 chat messages or
// more in the last 7 days from at least five members (topics and replies are not counted here),
// and "yil" with the whole years since it was made, from one on. A member holds "kurucu" as its
// founder, "ilk10" as one of its first ten members, "sohbet" as one of the three who wrote most
// in the chat over the last 30 days, and "sadik" from 90 days of membership on. The site's other
// badges ("dogrulanmis", "yardimsever", "cozum") rest on partners and solved topics, which the
// community store does not keep.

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

std::vector<EarnedBadge> community_badges(const SiteCommunity& community, bool official,
                                          std::int64_t now);
BadgeProgress community_progress(const SiteCommunity& community, std::int64_t now);
std::vector<std::string> chat_stars(const SiteCommunity& community, std::int64_t now);

// Of a member ("uye"); nothing for anyone else.
std::vector<EarnedBadge> member_badges(const SiteCommunity& community, const std::string& account,
                                       std::int64_t now);
BadgeProgress member_progress(const SiteCommunity& community, const std::string& account,
                              std::int64_t now);

} // namespace zuv::testing::fake_site
