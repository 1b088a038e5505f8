/*
 * Answers two read-only requests about a community: activity figures for a period and pages of its
 * audit log. For the figures, community_insights checks the caller's right and the period, then
 * insights_json scans the stored visits and chat lines for the asked days and for as many days
 * before them. Counting works on raw numbers, and small counts are hidden only as they go into the
 * reply, so new sums must be taken before that step. The audit page walks the log backwards and
 * returns an id from which the next request continues.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/fake_site/areas/community_insights.hpp"
#include "support/fake_site/areas/community_view.hpp"
#include "support/fake_site/optional_json.hpp"

namespace zuv::testing::fake_site {
namespace {

// The right community_insights asks for; the audit page accepts the owner alone.
constexpr std::int64_t insights_bit = 32;
constexpr std::int64_t insight_day_ms = 24LL * 60 * 60 * 1000;
// Added only for the heat table. The day buckets elsewhere are UTC days.
constexpr std::int64_t insight_turkey_offset_ms = 3LL * 60 * 60 * 1000;
constexpr std::size_t community_audit_page_size = 5;

// A count as the site shows it: 1 to 4 hidden as -1.
std::int64_t insight_shown_count(std::int64_t count) {
    // 0 stays 0, 3 becomes -1 and 5 stays 5. Apply it after summing: days of 3 and 4 total 7,
    // while their hidden forms would add up to -2.
    return count >= 1 && count <= 4 ? -1 : count;
}

// "YYYY-MM-DD" of the UTC day `day` (days since 1970-01-01).
std::string insight_day_text(std::int64_t day) {
    // Howard Hinnant's civil-from-days.
    const std::int64_t z = day + 719468;
    // An era is 400 years, or 146097 days. The adjustment for a negative z makes the division
    // round down, since C++ rounds towards zero.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Years run from March here, which puts the leap day at the end; mp 0 is March and 10 is
    // January. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1970-01-01.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    // Large enough for three long long values of up to 20 characters, two dashes and the
    // terminator.
    std::array<char, 80> text{};
    std::snprintf(text.data(), text.size(), "%04lld-%02lld-%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d));
    return text.data();
}

// Raw counts for one day or a whole period. Visitors are a set of ids, so a returning visitor
// counts once within it; anonymous visits have no id to compare and count one by one.
struct InsightDayCounts {
    std::int64_t views = 0;
    std::set<std::string> visitors;
    std::int64_t anonymous = 0;
    std::int64_t messages = 0;
};

nlohmann::json insight_counts_json(const InsightDayCounts& counts) {
    // Members given as a constant 0 keep the reply's shape, as nothing here counts them. Known and
    // anonymous visitors are added before hiding: 2 and 3 show as 5, not as two hidden values.
    return {{"views", insight_shown_count(counts.views)},
            {"visitors", insight_shown_count(static_cast<std::int64_t>(counts.visitors.size()) +
                                             counts.anonymous)},
            {"joins", 0},
            {"leaves", 0},
            {"requests", 0},
            {"topics", 0},
            {"replies", 0},
            {"votes", 0},
            {"messages", insight_shown_count(counts.messages)}};
}

void add_insight_visit(InsightDayCounts& counts, const CommunityVisit& visit) {
    ++counts.views;
    if (visit.visitor) {
        counts.visitors.insert(*visit.visitor);
    } else {
        ++counts.anonymous;
    }
}

// The days [first, first + length) of the community: one entry a day and their sums.
struct InsightPeriod {
    nlohmann::json days = nlohmann::json::array();
    // Kept beside the days because distinct visitors cannot be summed from them: someone who comes
    // on two days counts once in each day but once in the total.
    InsightDayCounts totals;
};

InsightPeriod insight_period_of(const SiteCommunity& community, std::int64_t first,
                                std::int64_t length) {
    InsightPeriod period;
    // A day without activity still gets an entry, so the array has exactly `length` items, oldest
    // first.
    for (std::int64_t day = first; day < first + length; ++day) {
        InsightDayCounts counts;
        for (const CommunityVisit& visit : community.visits) {
            if (visit.at / insight_day_ms == day) {
                add_insight_visit(counts, visit);
                add_insight_visit(period.totals, visit);
            }
        }
        for (const ChatLine& line : community.chat.lines) {
            if (line.at / insight_day_ms == day) {
                ++counts.messages;
                ++period.totals.messages;
            }
        }
        nlohmann::json entry = insight_counts_json(counts);
        entry["day"] = insight_day_text(day);
        period.days.push_back(std::move(entry));
    }
    return period;
}

nlohmann::json insight_shown_map(const std::map<std::string, std::int64_t>& counts) {
    // Starts as an object so that an empty map is written as {} and not as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, count] : counts) {
        out[key] = insight_shown_count(count);
    }
    return out;
}

nlohmann::json insights_json(const SiteCommunity& community, std::int64_t days, std::int64_t now) {
    const std::int64_t today = now / insight_day_ms;
    // Today is the last day of the period. With today 20000 and 7 days, the current period is
    // 19994 to 20000 and the one before it 19987 to 19993.
    const std::int64_t first = today - days + 1;
    const InsightPeriod current = insight_period_of(community, first, days);
    const InsightPeriod before = insight_period_of(community, first - days, days);
    std::map<std::string, std::int64_t> tabs;
    std::map<std::string, std::int64_t> sources;
    std::map<std::string, std::int64_t> clicks;
    for (const CommunityVisit& visit : community.visits) {
        if (visit.at / insight_day_ms < first) {
            continue;
        }
        // `at` throws for a missing key, so a stored visit must have "tabs", "s" and "clicks".
        // Entries of "tabs" that are no text are skipped.
        for (const auto& tab : visit.body.at("tabs")) {
            if (tab.is_string()) {
                ++tabs[tab.get<std::string>()];
            }
        }
        ++sources[visit.body.at("s").get<std::string>()];
        for (const auto& [key, count] : visit.body.at("clicks").items()) {
            // A click count that is no whole number adds 0, but its key still appears in the
            // reply.
            clicks[key] += count.is_number_integer() ? count.get<std::int64_t>() : 0;
        }
    }
    // Seven weekdays, Monday first, by 24 hours.
    std::vector<std::vector<std::int64_t>> heat(7, std::vector<std::int64_t>(24, 0));
    for (const ChatLine& line : community.chat.lines) {
        // The period is cut by UTC day, before the offset is added, so the heat covers the same
        // messages as the daily counts.
        if (line.at / insight_day_ms < first) {
            continue;
        }
        const std::int64_t local = line.at + insight_turkey_offset_ms;
        // Day 0 must give 3, Thursday counted from Monday. A message at 22:00 UTC on 1970-01-01 is
        // 25 hours in after the offset: day 1, so weekday 4, Friday, at hour 1.
        const std::int64_t weekday = (local / insight_day_ms + 3) % 7; // 1970-01-01 was a Thursday
        ++heat[static_cast<std::size_t>(weekday)]
              [static_cast<std::size_t>(local % insight_day_ms / 3600000)];
    }
    for (auto& row : heat) {
        std::ranges::transform(row, row.begin(), insight_shown_count);
    }
    // The earlier period has its totals at the top level with "days" beside them, while the
    // current one has "totals" as a separate member.
    nlohmann::json previous = insight_counts_json(before.totals);
    previous["days"] = before.days;
    return {{"days", current.days},
            {"totals", insight_counts_json(current.totals)},
            {"previous", previous},
            {"tabs", insight_shown_map(tabs)},
            {"sources", insight_shown_map(sources)},
            {"clicks", insight_shown_map(clicks)},
            {"heat", heat},
            {"topTopics", nlohmann::json::array()},
            {"topMembers", nlohmann::json::array()},
            {"members", community.member_count()},
            {"since", (now - community.created_at) / insight_day_ms}};
}

nlohmann::json audit_person_json(AccountState& accounts, const std::optional<std::string>& id) {
    // An entry without a target user and an id with no account both end as JSON null, so the log
    // stays readable either way.
    const Account* account = id ? accounts.find_by_id(*id) : nullptr;
    if (account == nullptr) {
        return nullptr;
    }
    return {{"id", account->id}, {"name", account->name}, {"handle", nullptr}, {"staff", false}};
}

} // namespace

SiteReply community_insights(SiteStore& site, const SiteRequest& request) {
    const std::string gun = request.query_value("gun");
    const std::int64_t now = site.clock.now_ms();
    return with_visible_community(site, request, [&](CommunityView view, SiteCommunity& community) {
        // The right is tested before the period, so a member without it gets 403 even for a bad
        // "gun".
        if (!community.may(view.viewer->id, insights_bit)) {
            return error_reply(403, "yetki");
        }
        // Only these three texts pass, so std::stoll below cannot fail and the scan stays at 90
        // days or fewer per period.
        if (gun != "7" && gun != "30" && gun != "90") {
            return error_reply(400, "gecersiz");
        }
        return json_reply(insights_json(community, std::stoll(gun), now));
    });
}

SiteReply community_audit_page(SiteStore& site, const SiteRequest& request) {
    const std::string before_text = request.query_value("before");
    std::optional<std::int64_t> before;
    if (!before_text.empty()) {
        std::int64_t value = 0;
        const auto [end, error] =
            std::from_chars(before_text.data(), before_text.data() + before_text.size(), value);
        // Requires the number to use up the whole text: "12a" stops early and is refused, and a
        // value too large for the type sets the error.
        if (error != std::errc() || end != before_text.data() + before_text.size()) {
            return error_reply(400, "gecersiz");
        }
        before = value;
    }
    return with_visible_community(site, request, [&](CommunityView view, SiteCommunity& community) {
        if (community.owner != view.viewer->id) {
            return error_reply(403, "yetki");
        }
        nlohmann::json items = nlohmann::json::array();
        bool more = false;
        std::int64_t last = 0;
        // Goes from the back, so the newest come first as long as entries are appended with rising
        // ids.
        for (auto entry = community.audit.rbegin(); entry != community.audit.rend(); ++entry) {
            if (before && entry->id >= *before) {
                continue;
            }
            // Tested before adding, so `more` is set only when a sixth matching entry really
            // exists; exactly five left give a null "next".
            if (items.size() == community_audit_page_size) {
                more = true;
                break;
            }
            items.push_back({{"id", entry->id},
                             {"at", entry->at},
                             {"actor", audit_person_json(view.accounts, entry->actor)},
                             {"action", entry->action},
                             {"target", optional_json(entry->target)},
                             {"target_user", audit_person_json(view.accounts, entry->target_user)},
                             {"detail", optional_json(entry->detail)}});
            // The next page starts strictly below this id. With ids 1 to 7, the first page holds 7
            // to 3 and "next" is "3"; the second holds 2 and 1, and "next" is null.
            last = entry->id;
        }
        return json_reply(
            {{"items", items}, {"next", more ? nlohmann::json(std::to_string(last)) : nullptr}});
    });
}

} // namespace zuv::testing::fake_site
