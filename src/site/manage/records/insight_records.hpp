#pragma once
// The records of a community's insights over a period: the nine counts of a period, one day
// with its counts, the period before (its counts at the object's own level beside its "days",
// read only as an object), the most active topics and members, and the whole reply with its
// count maps and chat heat grid. Read by the rules of the other management records; every
// count goes through the lenient count reader and is kept as sent, a negative count (the
// site's mark for 1 to 4) included. Written with every key, in the declared order.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"
#include "json/lenient.hpp"
#include "json/schema.hpp"

namespace zuv::site::manage {

// About the least text one day, topic and member of the site take (their keys and short values),
// from which their lists are reserved for in place of counting the elements ahead.
inline constexpr std::size_t insight_day_text_bytes = 120;
inline constexpr std::size_t insight_topic_text_bytes = 70;
inline constexpr std::size_t insight_member_text_bytes = 110;

struct InsightTotals {
    std::int64_t views = 0;
    std::int64_t visitors = 0;
    std::int64_t joins = 0;
    std::int64_t leaves = 0;
    std::int64_t requests = 0;
    std::int64_t topics = 0;
    std::int64_t replies = 0;
    std::int64_t votes = 0;
    std::int64_t messages = 0;
};

constexpr auto json_schema(json::tag<InsightTotals>) {
    using namespace zuv::json;
    using T = InsightTotals;
    return record<T>("InsightTotals", with_reader("views", &T::views, lenient_count),
                     with_reader("visitors", &T::visitors, lenient_count),
                     with_reader("joins", &T::joins, lenient_count),
                     with_reader("leaves", &T::leaves, lenient_count),
                     with_reader("requests", &T::requests, lenient_count),
                     with_reader("topics", &T::topics, lenient_count),
                     with_reader("replies", &T::replies, lenient_count),
                     with_reader("votes", &T::votes, lenient_count),
                     with_reader("messages", &T::messages, lenient_count))
        .allow_array();
}

// One day of the period, "YYYY-MM-DD", and its counts.
struct InsightDay {
    std::string day;
    InsightTotals counts;
};

constexpr auto json_schema(json::tag<InsightDay>) {
    using namespace zuv::json;
    return record<InsightDay>("InsightDay", defaulted("day", &InsightDay::day),
                              embed(&InsightDay::counts))
        .allow_array();
}

// The period of the same length just before: its counts and its days.
struct InsightPrevious {
    InsightTotals counts;
    std::vector<InsightDay> days;
};

constexpr auto json_schema(json::tag<InsightPrevious>) {
    using namespace zuv::json;
    return record<InsightPrevious>(
        "InsightPrevious", embed(&InsightPrevious::counts),
        defaulted("days", &InsightPrevious::days).reserve_from_text(insight_day_text_bytes));
}

struct InsightTopic {
    std::string id;
    std::string title;
    std::int64_t replies = 0;
    std::int64_t votes = 0;
    bool solved = false;
    std::optional<std::int64_t> at;
};

constexpr auto json_schema(json::tag<InsightTopic>) {
    using namespace zuv::json;
    using T = InsightTopic;
    return record<T>("InsightTopic", defaulted("id", &T::id), defaulted("title", &T::title),
                     with_reader("replies", &T::replies, lenient_count),
                     with_reader("votes", &T::votes, lenient_count),
                     with_reader("solved", &T::solved, read_lenient_flag),
                     with_reader("at", &T::at, lenient_optional_count))
        .allow_array();
}

struct InsightMember {
    std::string id;
    std::string name;
    std::optional<std::string> handle;
    std::optional<std::string> mate;
    std::optional<std::string> avatar;
    bool staff = false;
    std::int64_t topics = 0;
    std::int64_t replies = 0;
    std::int64_t messages = 0;
};

constexpr auto json_schema(json::tag<InsightMember>) {
    using namespace zuv::json;
    using M = InsightMember;
    return record<M>("InsightMember", defaulted("id", &M::id), defaulted("name", &M::name),
                     defaulted("handle", &M::handle), defaulted("mate", &M::mate),
                     defaulted("avatar", &M::avatar),
                     with_reader("staff", &M::staff, read_lenient_flag),
                     with_reader("topics", &M::topics, lenient_count),
                     with_reader("replies", &M::replies, lenient_count),
                     with_reader("messages", &M::messages, lenient_count))
        .allow_array();
}

// The reply and the answer. The count maps hold whatever keys the site sends, in ascending
// byte order; `heat` holds one row per weekday (Monday first) of one count per hour, in the
// shape sent.
struct Insights {
    std::vector<InsightDay> days;
    InsightTotals totals;
    InsightPrevious previous;
    std::map<std::string, std::int64_t> tabs;
    std::map<std::string, std::int64_t> sources;
    std::map<std::string, std::int64_t> clicks;
    std::vector<std::vector<std::int64_t>> heat;
    std::vector<InsightTopic> top_topics;
    std::vector<InsightMember> top_members;
    std::int64_t members = 0;
    std::int64_t since = 0; // days since the community was founded
};

constexpr auto json_schema(json::tag<Insights>) {
    using namespace zuv::json;
    using I = Insights;
    return record<I>(
               "Insights", defaulted("days", &I::days).reserve_from_text(insight_day_text_bytes),
               defaulted("totals", &I::totals), defaulted("previous", &I::previous),
               with_reader("tabs", &I::tabs, lenient_count_map),
               with_reader("sources", &I::sources, lenient_count_map),
               with_reader("clicks", &I::clicks, lenient_count_map),
               with_reader("heat", &I::heat, lenient_count_grid),
               defaulted("topTopics", &I::top_topics).reserve_from_text(insight_topic_text_bytes),
               defaulted("topMembers", &I::top_members)
                   .reserve_from_text(insight_member_text_bytes),
               with_reader("members", &I::members, lenient_count),
               with_reader("since", &I::since, lenient_count))
        .allow_array();
}

// One reply body, 127 arrays and objects deep at most, and nothing but white space after it.
[[nodiscard]] std::expected<Insights, json::Error> deserialize_insights(std::string_view body);

// The answer as the interface receives it: compact, every key written, an absent value null.
[[nodiscard]] std::string serialize_insights(const Insights& insights);

} // namespace zuv::site::manage
