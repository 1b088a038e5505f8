// The moderation log and insights records read from reply bytes and written as the interface
// receives them: golden answers, the lenient counts (negative ones kept), the count maps and
// the heat grid, the strict texts, lists and shapes, and the depth limit.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "site/manage/records/audit_records.hpp"
#include "site/manage/records/insight_records.hpp"
#include "support/project_folders.hpp"
#include "support/reply_records.hpp"

namespace zuv::site::manage {
namespace {

// Reads moderation log pages and insights from reply texts, writes them out again and compares the
// result with golden files or literals. A read that is refused is turned into the word "fails",
// which lets tables list good and bad replies side by side. For insights, a further helper sends a
// reply with a single key and cuts that key's value out of the full answer, so a row needs to
// state only the part it is about. The tables then go from single entries to pages, counts, maps,
// the heat grid and nested records, and end with the nesting limit.
std::string moderation_golden(const std::string& name) {
    std::ifstream file(zuv::testing::source_folder() / "tests/site/manage/golden" / name,
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The raw page is written directly, with no conversion between the read and the write.
std::string audit_answer(const std::string& body) {
    auto page = deserialize_raw_audit_page(body);
    return page ? serialize_audit_page(*page) : "fails";
}

std::string insights_answer(const std::string& body) {
    auto insights = deserialize_insights(body);
    return insights ? serialize_insights(*insights) : "fails";
}

// The answer of a reply whose other keys are all absent, cut to the key's own value.
std::string insight_field(const std::string& key, const std::string& value) {
    // The value is pasted in as JSON source, so a text has to bring its own quotes, as in "\" 12
    // \"".
    auto insights = deserialize_insights("{\"" + key + "\": " + value + "}");
    if (!insights) {
        return "fails";
    }
    const std::string answer = serialize_insights(*insights);
    // The quotes and the colon keep the marker from matching a longer key or a plain text value.
    const std::string marker = "\"" + key + "\":";
    // The first match is taken. The key therefore has to be present in the answer, and its outer
    // use has to come before any nested one: "days" also occurs inside "previous".
    const std::size_t start = answer.find(marker) + marker.size();
    // Counts the brackets opened since the value began. In [[1,2],[],[]] the commas lie at depth 1
    // or 2 and are kept; the first comma at depth 0 ends the value. Quoted texts get no special
    // treatment, so the values tested here keep brackets and loose commas out of them.
    int depth = 0;
    std::size_t end = start;
    for (; end < answer.size(); ++end) {
        const char c = answer[end];
        if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            // A closing bracket at depth 0 belongs to the object around the value, which happens
            // when the key is the last one.
            if (depth == 0) {
                break;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    // The end is exclusive, so the comma or bracket that stopped the loop is left out.
    return answer.substr(start, end - start);
}

TEST(ModerationGolden, AuditAndInsightsAnswersAreByteExact) {
    // The reply and its expected answer are both files, so a change to either record's written
    // form needs the matching golden file updated.
    EXPECT_EQ(audit_answer(moderation_golden("audit_reply.json")),
              moderation_golden("audit_page.json"));
    EXPECT_EQ(insights_answer(moderation_golden("insights_reply.json")),
              moderation_golden("insights.json"));
    // An empty object must still read, with defaults standing in for the missing keys.
    EXPECT_EQ(insights_answer("{}"), moderation_golden("insights_empty.json"));
}

TEST(ModerationRecords, AuditEntriesReadLenientNumbersAndStrictTexts) {
    // Unreadable numbers become 0 here, even an object given as "at", and fractions are cut
    // towards zero, so -3.7 gives -3. Texts are strict: a null or numeric "action" fails, while an
    // absent one is empty. An empty "target" stays an empty text. The array form may stop early,
    // as [5, null, "at"] does, but its eighth value is one too many.
    const struct {
        std::string entry;
        std::string answer;
    } rows[] = {
        {"{}", R"({"id":0,"actor":null,"action":"","target":null,"targetUser":null,)"
               R"("detail":null,"at":0})"},
        {R"({"id": "7", "action": "rol", "detail": "yonetici", "at": 1.5e3,
             "target_user": {"id": "u2", "name": "Beta"}})",
         R"({"id":7,"actor":null,"action":"rol","target":null,"targetUser":{"id":"u2",)"
         R"("name":"Beta","handle":null,"staff":false},"detail":"yonetici","at":1500})"},
        {R"({"id": "x", "at": null})", R"({"id":0,"actor":null,"action":"","target":null,)"
                                       R"("targetUser":null,"detail":null,"at":0})"},
        {R"({"id": true, "at": " 12 "})", R"({"id":1,"actor":null,"action":"","target":null,)"
                                          R"("targetUser":null,"detail":null,"at":12})"},
        {R"({"id": -3.7, "at": {}, "target": ""})",
         R"({"id":-3,"actor":null,"action":"","target":"","targetUser":null,"detail":null,)"
         R"("at":0})"},
        {R"([5, null, "at"])", R"({"id":5,"actor":null,"action":"at","target":null,)"
                               R"("targetUser":null,"detail":null,"at":0})"},
        {R"({"actor": {"id": "u1", "name": "A", "staff": "1"}})",
         R"({"id":0,"actor":{"id":"u1","name":"A","handle":null,"staff":true},"action":"",)"
         R"("target":null,"targetUser":null,"detail":null,"at":0})"},
        {R"({"actor": {"id": "u1", "name": "A", "staff": "True"}})",
         R"({"id":0,"actor":{"id":"u1","name":"A","handle":null,"staff":false},"action":"",)"
         R"("target":null,"targetUser":null,"detail":null,"at":0})"},
        {R"({"action": null})", "fails"},
        {R"({"action": 3})", "fails"},
        {R"({"actor": "u1"})", "fails"},
        {R"({"actor": {"id": 1}})", "fails"},
        {R"({"actor": {"handle": 5}})", "fails"},
        {R"({"detail": 5})", "fails"},
        {R"({"target": true})", "fails"},
        {R"({"id": 1, "id": 2})", "fails"},
        {R"([1, null, "a", null, null, null, 0, 8])", "fails"},
        {"null", "fails"},
        {"5", "fails"},
    };
    for (const auto& row : rows) {
        const std::string answer = audit_answer(R"({"items": [)" + row.entry + "]}");
        // A failing entry takes the whole page with it, so "fails" is compared bare and only
        // readable entries are wrapped in a page.
        const std::string expected =
            row.answer == "fails" ? "fails" : R"({"items":[)" + row.answer + R"(],"next":null})";
        EXPECT_EQ(answer, expected) << row.entry;
    }
}

TEST(ModerationRecords, AuditPagesNeedAListOfEntriesAndReadTheirCursorAsText) {
    // The cursor is lenient: 42 becomes "42", and an empty text or false becomes null. The list is
    // not: it may be absent, but a null or an object in its place fails. In array form the list
    // comes first and the cursor second, and a third value fails.
    const struct {
        std::string body;
        std::string answer;
    } rows[] = {
        {"{}", R"({"items":[],"next":null})"},
        {R"({"next": ""})", R"({"items":[],"next":null})"},
        {R"({"next": 42})", R"({"items":[],"next":"42"})"},
        {R"({"next": "abc"})", R"({"items":[],"next":"abc"})"},
        {R"({"next": false})", R"({"items":[],"next":null})"},
        {R"([[], "9"])", R"({"items":[],"next":"9"})"},
        {R"({"items": null})", "fails"},
        {R"({"items": {}})", "fails"},
        {R"({"items": [null]})", "fails"},
        {R"({"items": [], "items": []})", "fails"},
        {R"({"items": [{"id": 1}, {"action": null}]})", "fails"},
        {R"([[], null, 3])", "fails"},
        {"", "fails"},
        {"{} x", "fails"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(audit_answer(row.body), row.answer) << row.body;
    }
}

TEST(ModerationRecords, InsightCountsReadLenientlyAndKeepTheSitesMask) {
    // Numbers and texts follow different rules. The number 12.9 is cut to 12 and 1e3 gives 1000,
    // while the texts "12.5" and "1e3" give 0, because a text must be a whole number, with blanks
    // and a sign allowed. Numbers beyond the signed 64-bit range are held at its nearest end.
    const struct {
        std::string value;
        std::string answer;
    } rows[] = {
        {"12", "12"},
        {"\" 12 \"", "12"},
        {"\"+12\"", "12"},
        {"12.9", "12"},
        {"-12.9", "-12"},
        {"1e3", "1000"},
        {"true", "1"},
        {"false", "0"},
        {"null", "0"},
        {"-3", "-3"},
        {"\"1e3\"", "0"},
        {"\"12.5\"", "0"},
        {"\"abc\"", "0"},
        {"\"-\"", "0"},
        {"[]", "0"},
        {"1e30", "9223372036854775807"},
        {"-1e30", "-9223372036854775808"},
        {"18446744073709551615", "9223372036854775807"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(insight_field("members", row.value), row.answer) << row.value;
    }
}

TEST(ModerationRecords, CountMapsAndTheHeatGridTakeAnyShape) {
    // Maps are answered with their keys in ascending order, and a repeated key keeps its last
    // value, so "b" ends as -4 where a repeated record key would fail. Anything but an object
    // gives an empty map. In the grid a row that is no list becomes an empty row and keeps its
    // place, so later rows do not shift.
    const struct {
        std::string key;
        std::string value;
        std::string answer;
    } rows[] = {
        {"tabs", R"({"sohbet": 3, "konular": "2", "destek": null})",
         R"({"destek":0,"konular":2,"sohbet":3})"},
        {"tabs", R"({"b": 2, "a": "3"})", R"({"a":3,"b":2})"},
        {"tabs", R"({"b": 2, "a": 1, "b": -4})", R"({"a":1,"b":-4})"},
        {"tabs", "[]", "{}"},
        {"tabs", "5", "{}"},
        {"sources", R"({"dis": 0, "arama": -1, "yeni": 9})", R"({"arama":-1,"dis":0,"yeni":9})"},
        {"clicks", "null", "{}"},
        {"heat", R"([[1, "2", null], 5, {"x": 1}])", "[[1,2,0],[],[]]"},
        {"heat", R"([[1, 2], 3, []])", "[[1,2],[],[]]"},
        {"heat", R"("x")", "[]"},
        {"heat", "null", "[]"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(insight_field(row.key, row.value), row.answer) << row.key << " " << row.value;
    }
}

TEST(ModerationRecords, InsightRecordsAreStrictAboutTextsListsAndShapes) {
    // Absent keys are fine, but a null in place of a list or a record fails. "previous" has to be
    // an object, whereas a day may also be an array of up to ten values; the row with eleven
    // fails. Unknown keys are passed over whatever they hold, but a known key given twice fails,
    // even for the otherwise lenient "tabs".
    const struct {
        std::string body;
        bool reads;
    } rows[] = {
        {R"({"previous": {"views": 5, "days": [], "other": [1]}})", true},
        {R"({"previous": [5]})", false},
        {R"({"previous": {"views": 1, "views": 2}})", false},
        {R"({"previous": {"days": [], "days": []}})", false},
        {R"({"previous": null})", false},
        {R"({"days": null})", false},
        {R"({"totals": null})", false},
        {R"({"topTopics": null})", false},
        {R"({"topTopics": {}})", false},
        {R"({"topTopics": [{"id": 5}]})", false},
        {R"({"topTopics": [{"title": null}]})", false},
        {R"({"topMembers": [{"name": 1}]})", false},
        {R"({"topMembers": [{"handle": 1}]})", false},
        {R"({"days": [{"day": 20261219}]})", false},
        {R"({"days": [["2026-12-19", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10]]})", false},
        {R"({"days": [["2026-12-19", 1, 2, 3, 4, 5, 6, 7, 8, 9]]})", true},
        {R"({"members": 1, "members": 2})", false},
        {R"({"tabs": {}, "tabs": {}})", false},
        {R"({"unknown": {"deep": [1, {"x": null}]}})", true},
        {"[]", true},
        {"null", false},
        {"{} {}", false},
    };
    for (const auto& row : rows) {
        // Only whether the reply reads is compared here; the values are checked by the calls
        // below.
        EXPECT_EQ(insights_answer(row.body) != "fails", row.reads) << row.body;
    }
    // Counts that were not given are answered as 0, and the unknown "x" does not reach the answer.
    EXPECT_EQ(insight_field("previous", R"({"views": 5, "days": [], "x": 1})"),
              R"({"views":5,"visitors":0,"joins":0,"leaves":0,"requests":0,"topics":0,)"
              R"("replies":0,"votes":0,"messages":0,"days":[]})");
    // The array stops after two values, so 10 becomes the views and the remaining counts are 0.
    EXPECT_EQ(insight_field("days", R"([["2026-12-19", 10]])"),
              R"([{"day":"2026-12-19","views":10,"visitors":0,"joins":0,"leaves":0,)"
              R"("requests":0,"topics":0,"replies":0,"votes":0,"messages":0}])");
    // A topic's unreadable time becomes null, unlike the 0 an audit entry gets. "TRUE" and " 1" do
    // not count as solved, and the number 1 does.
    EXPECT_EQ(insight_field("topTopics", R"([{"at": "soon", "solved": "TRUE"}, {"at": null,
        "solved": " 1"}, {"at": true, "solved": 1}])"),
              R"([{"id":"","title":"","replies":0,"votes":0,"solved":false,"at":null},)"
              R"({"id":"","title":"","replies":0,"votes":0,"solved":false,"at":null},)"
              R"({"id":"","title":"","replies":0,"votes":0,"solved":true,"at":1}])");
    // The optional texts are answered as null when absent, while id and name become empty texts.
    EXPECT_EQ(insight_field("topMembers", R"([{"handle": null, "mate": "m"}])"),
              R"([{"id":"","name":"","handle":null,"mate":"m","avatar":null,"staff":false,)"
              R"("topics":0,"replies":0,"messages":0}])");
}

TEST(ModerationRecords, RepliesNestAtMost127Levels) {
    // The pair of depths pins the limit from both sides: with the outer object, 126 gives 127
    // levels and 127 gives 128.
    EXPECT_NE(audit_answer(zuv::testing::nested_reply(126)), "fails");
    EXPECT_EQ(audit_answer(zuv::testing::nested_reply(127)), "fails");
    EXPECT_NE(insights_answer(zuv::testing::nested_reply(126)), "fails");
    EXPECT_EQ(insights_answer(zuv::testing::nested_reply(127)), "fails");
}

} // namespace
} // namespace zuv::site::manage
