/*
 * Works out badges and progress from a community's members, chat lines and dates, storing nothing,
 * so a badge goes away as soon as its condition no longer holds. The chat badges share one count
 * of lines per author over a time window, and the member badges build on the join times and on
 * chat_stars(). The caller passes `now` in milliseconds, the same unit as the stored times.
 */
#include "support/fake_site/store/community_badges.hpp"

#include <algorithm>
#include <array>

namespace zuv::testing::fake_site {
namespace {

constexpr std::int64_t badge_day_ms = 24LL * 3600 * 1000;
// A year is a flat 365 days, so leap days shift the anniversary against the calendar.
constexpr std::int64_t badge_year_ms = 365 * badge_day_ms;
constexpr std::array<std::pair<const char*, std::int64_t>, 2> badge_growth{
    {{"buyuyen-100", 100}, {"buyuyen-1000", 1000}}};
constexpr std::int64_t badge_lively_lines = 20;
constexpr std::size_t badge_lively_writers = 5;
constexpr std::int64_t badge_lively_window = 7 * badge_day_ms;
constexpr std::int64_t badge_star_window = 30 * badge_day_ms;
constexpr std::size_t badge_star_limit = 3;
constexpr std::size_t badge_first_members = 10;
constexpr std::int64_t badge_loyal_days = 90;

// The members' chat lines since `since`, by author.
std::map<std::string, std::int64_t> badge_lines_since(const SiteCommunity& community,
                                                      std::int64_t since) {
    std::map<std::string, std::int64_t> lines;
    for (const ChatLine& line : community.chat.lines) {
        // The window includes `since` itself. Membership is checked as it stands now, so the lines
        // of someone who has left or been banned no longer count.
        if (line.at >= since && community.is_member(line.author)) {
            // An author gets an entry only with a first counted line, which lets callers take the
            // map's size as the number of different writers.
            ++lines[line.author];
        }
    }
    return lines;
}

std::int64_t badge_lively_count(const std::map<std::string, std::int64_t>& lines) {
    std::int64_t count = 0;
    for (const auto& [author, written] : lines) {
        count += written;
    }
    return count;
}

std::int64_t badge_days_member(const CommunityMembership& membership, std::int64_t now) {
    // Whole days, rounded down, and 0 if the clock stands before the join time. The count starts
    // at the time the current state was reached, so leaving and joining again starts it anew.
    return std::max<std::int64_t>(0, (now - membership.at) / badge_day_ms);
}

} // namespace

std::vector<EarnedBadge> community_badges(const SiteCommunity& community, bool official,
                                          std::int64_t now) {
    std::vector<EarnedBadge> badges;
    if (official) {
        badges.push_back({.key = "resmi", .at = std::nullopt, .years = std::nullopt});
    }
    for (const auto& [key, target] : badge_growth) {
        if (community.member_count() >= target) {
            badges.push_back({.key = key, .at = std::nullopt, .years = std::nullopt});
        }
    }
    const auto lines = badge_lines_since(community, now - badge_lively_window);
    // Both conditions must hold: 30 lines from four members do not earn the badge, 20 lines from
    // five do.
    if (badge_lively_count(lines) >= badge_lively_lines && lines.size() >= badge_lively_writers) {
        badges.push_back({.key = "canli", .at = std::nullopt, .years = std::nullopt});
    }
    // Whole years by integer division: 800 days after the start, `years` is 2 and `at` is day 730,
    // the latest anniversary rather than the first.
    if (const std::int64_t years = (now - community.created_at) / badge_year_ms; years >= 1) {
        badges.push_back(
            {.key = "yil", .at = community.created_at + years * badge_year_ms, .years = years});
    }
    return badges;
}

BadgeProgress community_progress(const SiteCommunity& community, std::int64_t now) {
    BadgeProgress progress;
    for (const auto& [key, target] : badge_growth) {
        progress[key] = {community.member_count(), target};
    }
    // Progress shows the number of lines only; the number of writers that the badge also asks for
    // is not part of it.
    progress["canli"] = {
        badge_lively_count(badge_lines_since(community, now - badge_lively_window)),
        badge_lively_lines};
    return progress;
}

std::vector<std::string> chat_stars(const SiteCommunity& community, std::int64_t now) {
    std::vector<std::pair<std::int64_t, std::string>> writers;
    for (const auto& [author, written] : badge_lines_since(community, now - badge_star_window)) {
        writers.emplace_back(written, author);
    }
    // The writers arrive in account id order from the map, and the stable sort keeps that order
    // among equal counts, so ties for the last place go to the lower id.
    std::ranges::stable_sort(writers, std::greater<>(),
                             &std::pair<std::int64_t, std::string>::first);
    std::vector<std::string> stars;
    for (std::size_t i = 0; i < std::min(writers.size(), badge_star_limit); ++i) {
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
    // Pairs of join time and id, so that sorting orders by time and then by id, giving the same
    // places on each call even when members joined in the same millisecond.
    std::vector<std::pair<std::int64_t, std::string>> joined;
    for (const auto& [id, other] : community.members) {
        if (other.state == "uye") {
            joined.emplace_back(other.at, id);
        }
    }
    std::ranges::sort(joined);
    const auto place =
        std::ranges::find(joined, account, &std::pair<std::int64_t, std::string>::second);
    // The account is in the list, as its "uye" state was checked above. Places count from 0: place
    // 9 is the tenth member and gets the badge, place 10 does not. When an earlier member leaves,
    // later ones move up.
    if (place - joined.begin() < static_cast<std::ptrdiff_t>(badge_first_members)) {
        badges.push_back({.key = "ilk10", .at = membership->at, .years = std::nullopt});
    }
    const std::vector<std::string> stars = chat_stars(community, now);
    if (std::ranges::find(stars, account) != stars.end()) {
        badges.push_back({.key = "sohbet", .at = std::nullopt, .years = std::nullopt});
    }
    if (badge_days_member(*membership, now) >= badge_loyal_days) {
        // Dated to the day the target was reached, not to `now`: someone who joined on day 10 gets
        // day 100, however late the badge is asked for.
        badges.push_back({.key = "sadik",
                          .at = membership->at + badge_loyal_days * badge_day_ms,
                          .years = std::nullopt});
    }
    return badges;
}

BadgeProgress member_progress(const SiteCommunity& community, const std::string& account,
                              std::int64_t now) {
    const CommunityMembership* membership = community.membership_of(account);
    if (membership == nullptr || membership->state != "uye") {
        return {};
    }
    return {{"sadik", {badge_days_member(*membership, now), badge_loyal_days}}};
}

} // namespace zuv::testing::fake_site
