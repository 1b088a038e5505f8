// The site's notification reply as the program reads it: lenient counts, strict rows, and the
// answer with each row's route.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/record.hpp"
#include "site/client/notification_list.hpp"

namespace zuv::site {
namespace {

// The base the links are held against: the first row's link below starts with it, and its
// topluluk.html?konu=5 is answered as a topic with id 5.
constexpr char notification_base[] = "https://zuvskills.example";

// Each test reads with the strict options, so the leniency of the three counts belongs to the
// record and not to the call.
std::expected<RawNotifications, json::Error> read_reply(const std::string& body) {
    return json::read<RawNotifications>(body, json::strict());
}

TEST(NotificationList, ReadsCountsLeniently) {
    struct Case {
        // Raw JSON pasted in after the key, so a text value has to bring its own quotes.
        std::string value;
        std::int64_t count;
    };
    // Fractions are cut toward zero, 2.9 to 2 and -2.9 to -2, and numbers past the range stop at
    // its ends. A text past the range is different: "9223372036854775808" counts 0, as does
    // anything else that is no whole number in quotes.
    const std::vector<Case> cases = {
        {"5", 5},
        {R"(" 5 ")", 5},
        {R"("+7")", 7},
        {"2.9", 2},
        {"-2.9", -2},
        {"-3", -3},
        {R"("-3")", -3},
        {"null", 0},
        {"true", 0},
        {R"("abc")", 0},
        {R"("")", 0},
        {R"("5x")", 0},
        {"[1]", 0},
        {R"({"n":1})", 0},
        {"1e3", 1000},
        {"18446744073709551615", INT64_MAX},
        {"1e30", INT64_MAX},
        {"-1e30", INT64_MIN},
        {R"("9223372036854775808")", 0},
    };
    for (const Case& c : cases) {
        // The same value goes into all three counts, so a count that lost its leniency would fail
        // the read or its own check.
        const auto raw = read_reply(R"({"unread":)" + c.value + R"(,"dm":)" + c.value +
                                    R"(,"topluluk":)" + c.value + "}");
        ASSERT_TRUE(raw.has_value()) << c.value;
        EXPECT_EQ(raw->unread, c.count) << c.value;
        EXPECT_EQ(raw->dm, c.count) << c.value;
        EXPECT_EQ(raw->topluluk, c.count) << c.value;
    }
}

TEST(NotificationList, RefusesTheWholeReplyForABadRow) {
    // Each body has one fault. A row's id of "7" is refused although the unread count accepts " 5
    // ", and one bad row costs the whole reply, not just that row.
    const std::vector<std::string> bodies = {
        R"({"items":[{"id":"7"}]})",
        R"({"items":[{"id":7.5}]})",
        R"({"items":[{"id":null}]})",
        R"({"items":[{"id":9223372036854775808}]})",
        R"({"items":[{"kind":null}]})",
        R"({"items":[{"text":5}]})",
        R"({"items":[{"at":null}]})",
        R"({"items":[{"read":1}]})",
        R"({"items":[{"link":5}]})",
        R"({"items":[{"id":1,"id":2}]})",
        R"({"items":{}})",
        R"({"items":null})",
        R"({"unread":1,"unread":2})",
        R"({"items":[]} x)",
        "not json",
        "",
        R"([1,2,3,4,5])",
    };
    for (const std::string& body : bodies) {
        EXPECT_FALSE(read_reply(body).has_value()) << body;
    }
}

// Unknown keys are skipped in the reply and in its rows, and topluluk is answered as communities.
// An empty link still gets a route, of kind site, while a null or absent link gets none.
TEST(NotificationList, AnswersEveryRowInOrderWithTheRouteOfItsLink) {
    const auto raw = read_reply(R"({
        "unread": 2, "topluluk": 3, "other": {"x": 1},
        "items": [
            {"id": 3, "kind": "yanit", "text": "A", "link": "https://zuvskills.example/topluluk.html?konu=5",
             "at": "2026-12-17T10:00:00Z", "read": false, "extra": true},
            {"id": 2, "kind": "rozet", "text": "B", "link": "", "at": "", "read": true},
            {"id": 1, "kind": "takip", "text": "C", "link": null},
            {}
        ]})");
    ASSERT_TRUE(raw.has_value()) << raw.error().to_string();
    EXPECT_EQ(
        json::dump(make_notification_list(*raw, notification_base)),
        R"({"unread":2,"dm":0,"communities":3,"items":[)"
        R"({"id":3,"kind":"yanit","text":"A","link":"https://zuvskills.example/topluluk.html?konu=5",)"
        R"("route":{"kind":"topic","id":"5","anchor":null,"community":null},)"
        R"("at":"2026-12-17T10:00:00Z","read":false},)"
        R"({"id":2,"kind":"rozet","text":"B","link":"",)"
        R"("route":{"kind":"site","id":null,"anchor":null,"community":null},"at":"","read":true},)"
        R"({"id":1,"kind":"takip","text":"C","link":null,"route":null,"at":"","read":false},)"
        R"({"id":0,"kind":"","text":"","link":null,"route":null,"at":"","read":false}]})");
}

// An absent list and an empty one must give the same answer, an array and never null.
TEST(NotificationList, AnEmptyReplyAnswersZeroCountsAndAnEmptyList) {
    const auto raw = read_reply("{}");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(json::dump(make_notification_list(*raw, notification_base)),
              R"({"unread":0,"dm":0,"communities":0,"items":[]})");
    const auto only_items = read_reply(R"({"items":[]})");
    ASSERT_TRUE(only_items.has_value());
    EXPECT_EQ(json::dump(make_notification_list(*only_items, notification_base)),
              R"({"unread":0,"dm":0,"communities":0,"items":[]})");
}

} // namespace
} // namespace zuv::site
