#include "support/fake_site/store/community_badges.hpp"

#include <algorithm>

namespace zuv::testing::fake_site {
namespace {

constexpr std::int64_t crowd = 10;
constexpr std::int64_t star_lines = 3;
constexpr std::size_t star_limit = 3;
constexpr std::size_t first_members = 10;
constexpr std::int64_t year_ms = 365LL * 24 * 3600 * 1000;

} // namespace

std::vector<EarnedBadge> community_badges(const SiteCommunity& community) {
    std::vector<EarnedBadge> badges{{.key = "kurulus", .at = community.created_at, .years = {}}};
    if (community.member_count() >= crowd) {
        badges.push_back({.key = "kalabalik", .at = std::nullopt, .years = std::nullopt});
    }
    return badges;
}

BadgeProgress community_progress(const SiteCommunity& community) {
    return {{"kalabalik", {community.member_count(), crowd}}};
}

std::vector<std::string> chat_stars(const SiteCommunity& community) {
    std::vector<std::pair<std::int64_t, std::string>> writers;
    for (const auto& [account, membership] : community.members) {
        const std::int64_t lines = community.chat.lines_by(account);
        if (membership.state == "uye" && lines >= star_lines) {
            writers.emplace_back(lines, account);
        }
    }
    std::ranges::stable_sort(writers, std::greater<>(),
                             &std::pair<std::int64_t, std::string>::first);
    std::vector<std::string> stars;
    for (std::size_t i = 0; i < std::min(writers.size(), star_limit); ++i) {
        stars.push_back(writers[i].second);
    }
    return stars;
}

std::vector<EarnedBadge> member_badges(const SiteCommunity& community, const std::string& account,
                                       std::int64_t now) {
    const CommunityMembership* membership = community.membership_of(account);
    if (membership == nullptr || membership->state != "uye") {
        return {};
    }
    std::vector<EarnedBadge> badges;
    if (community.owner == account) {
        badges.push_back({.key = "kurucu", .at = community.created_at, .years = std::nullopt});
    }
    std::vector<std::pair<std::int64_t, std::string>> joined;
    for (const auto& [id, other] : community.members) {
        if (other.state == "uye") {
            joined.emplace_back(other.at, id);
        }
    }
    std::ranges::sort(joined);
    const auto place =
        std::ranges::find(joined, account, &std::pair<std::int64_t, std::string>::second);
    if (place - joined.begin() < static_cast<std::ptrdiff_t>(first_members)) {
        badges.push_back({.key = "ilk-on", .at = membership->at, .years = std::nullopt});
    }
    const std::vector<std::string> stars = chat_stars(community);
    if (std::ranges::find(stars, account) != stars.end()) {
        badges.push_back({.key = "sohbet-yildizi", .at = std::nullopt, .years = std::nullopt});
    }
    if (const std::int64_t years = (now - membership->at) / year_ms; years >= 1) {
        badges.push_back({.key = "yil", .at = membership->at + years * year_ms, .years = years});
    }
    return badges;
}

BadgeProgress member_progress(const SiteCommunity& community, const std::string& account) {
    return {{"sohbet-yildizi", {community.chat.lines_by(account), star_lines}}};
}

} // namespace zuv::testing::fake_site
