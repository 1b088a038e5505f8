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

constexpr std::int64_t insights_bit = 32;
constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;
constexpr std::int64_t turkey_offset_ms = 3LL * 60 * 60 * 1000;
constexpr std::size_t audit_page_size = 5;

// A count as the site shows it: 1 to 4 hidden as -1.
std::int64_t shown(std::int64_t count) {
    return count >= 1 && count <= 4 ? -1 : count;
}

// "YYYY-MM-DD" of the UTC day `day` (days since 1970-01-01).
std::string day_text(std::int64_t day) {
    // Howard Hinnant's civil-from-days.
    const std::int64_t z = day + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    std::array<char, 80> text{};
    std::snprintf(text.data(), text.size(), "%04lld-%02lld-%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d));
    return text.data();
}

struct DayCounts {
    std::int64_t views = 0;
    std::set<std::string> visitors;
    std::int64_t anonymous = 0;
    std::int64_t messages = 0;
};

nlohmann::json counts_json(const DayCounts& counts) {
    return {
        {"views", shown(counts.views)},
        {"visitors", shown(static_cast<std::int64_t>(counts.visitors.size()) + counts.anonymous)},
        {"joins", 0},
        {"leaves", 0},
        {"requests", 0},
        {"topics", 0},
        {"replies", 0},
        {"votes", 0},
        {"messages", shown(counts.messages)}};
}

void add_visit(DayCounts& counts, const CommunityVisit& visit) {
    ++counts.views;
    if (visit.visitor) {
        counts.visitors.insert(*visit.visitor);
    } else {
        ++counts.anonymous;
    }
}

// The days [first, first + length) of the community: one entry a day and their sums.
struct Period {
    nlohmann::json days = nlohmann::json::array();
    DayCounts totals;
};

Period period_of(const SiteCommunity& community, std::int64_t first, std::int64_t length) {
    Period period;
    for (std::int64_t day = first; day < first + length; ++day) {
        DayCounts counts;
        for (const CommunityVisit& visit : community.visits) {
            if (visit.at / day_ms == day) {
                add_visit(counts, visit);
                add_visit(period.totals, visit);
            }
        }
        for (const ChatLine& line : community.chat.lines) {
            if (line.at / day_ms == day) {
                ++counts.messages;
                ++period.totals.messages;
            }
        }
        nlohmann::json entry = counts_json(counts);
        entry["day"] = day_text(day);
        period.days.push_back(std::move(entry));
    }
    return period;
}

nlohmann::json shown_map(const std::map<std::string, std::int64_t>& counts) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, count] : counts) {
        out[key] = shown(count);
    }
    return out;
}

nlohmann::json insights_json(const SiteCommunity& community, std::int64_t days, std::int64_t now) {
    const std::int64_t today = now / day_ms;
    const std::int64_t first = today - days + 1;
    const Period current = period_of(community, first, days);
    const Period before = period_of(community, first - days, days);
    std::map<std::string, std::int64_t> tabs;
    std::map<std::string, std::int64_t> sources;
    std::map<std::string, std::int64_t> clicks;
    for (const CommunityVisit& visit : community.visits) {
        if (visit.at / day_ms < first) {
            continue;
        }
        for (const auto& tab : visit.body.at("tabs")) {
            if (tab.is_string()) {
                ++tabs[tab.get<std::string>()];
            }
        }
        ++sources[visit.body.at("s").get<std::string>()];
        for (const auto& [key, count] : visit.body.at("clicks").items()) {
            clicks[key] += count.is_number_integer() ? count.get<std::int64_t>() : 0;
        }
    }
    std::vector<std::vector<std::int64_t>> heat(7, std::vector<std::int64_t>(24, 0));
    for (const ChatLine& line : community.chat.lines) {
        if (line.at / day_ms < first) {
            continue;
        }
        const std::int64_t local = line.at + turkey_offset_ms;
        const std::int64_t weekday = (local / day_ms + 3) % 7; // 1970-01-01 was a Thursday
        ++heat[static_cast<std::size_t>(weekday)]
              [static_cast<std::size_t>(local % day_ms / 3600000)];
    }
    for (auto& row : heat) {
        std::ranges::transform(row, row.begin(), shown);
    }
    nlohmann::json previous = counts_json(before.totals);
    previous["days"] = before.days;
    return {{"days", current.days},
            {"totals", counts_json(current.totals)},
            {"previous", previous},
            {"tabs", shown_map(tabs)},
            {"sources", shown_map(sources)},
            {"clicks", shown_map(clicks)},
            {"heat", heat},
            {"topTopics", nlohmann::json::array()},
            {"topMembers", nlohmann::json::array()},
            {"members", community.member_count()},
            {"since", (now - community.created_at) / day_ms}};
}

nlohmann::json person_json(AccountState& accounts, const std::optional<std::string>& id) {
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
        if (!community.may(view.viewer->id, insights_bit)) {
            return error_reply(403, "yetki");
        }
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
        for (auto entry = community.audit.rbegin(); entry != community.audit.rend(); ++entry) {
            if (before && entry->id >= *before) {
                continue;
            }
            if (items.size() == audit_page_size) {
                more = true;
                break;
            }
            items.push_back({{"id", entry->id},
                             {"at", entry->at},
                             {"actor", person_json(view.accounts, entry->actor)},
                             {"action", entry->action},
                             {"target", optional_json(entry->target)},
                             {"target_user", person_json(view.accounts, entry->target_user)},
                             {"detail", optional_json(entry->detail)}});
            last = entry->id;
        }
        return json_reply(
            {{"items", items}, {"next", more ? nlohmann::json(std::to_string(last)) : nullptr}});
    });
}

} // namespace zuv::testing::fake_site
