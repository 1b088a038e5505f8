// The update rows: the skill key, the time rule, the text reader and the conversion of each
// reply row, with the list answered byte for byte as its golden file.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "site/support/updates/skill_key.hpp"
#include "site/support/updates/update_rows.hpp"
#include "support_golden.hpp"

namespace zuv::site::support::update_rows_test {
namespace {

using nlohmann::json;

// The one row written as the command answers it, or "left out".
std::string row_answer(const json& row, bool with_status = false) {
    const std::optional<UpdateRow> update = build_update_row(row, with_status);
    return update ? zuv::json::dump(*update) : std::string("left out");
}

// A usable row with `changes` laid over it.
json row_with(const json& changes) {
    // The base row has a key and a version that are accepted, so a row left out or a changed
    // member can be put down to `changes`. A change can replace a member, with null too, but
    // cannot take one away.
    json row = {{"skill", "k:abc"}, {"v", "1.0"}};
    for (const auto& [key, value] : changes.items()) {
        row[key] = value;
    }
    return row;
}

// The member `key` of the row written from `changes`.
json answered_member(const json& changes, const std::string& key, bool with_status = false) {
    const std::optional<UpdateRow> update = build_update_row(row_with(changes), with_status);
    // The texts "left out" and "no key" keep a refused row and an unwritten key apart from a
    // member written as null, which many cases expect.
    if (!update) {
        return "left out";
    }
    // The row is written and parsed back so that the test sees the member as the answer carries
    // it. Key order is lost in this step and has a test of its own.
    const json written = json::parse(zuv::json::dump(*update));
    return written.contains(key) ? written.at(key) : json("no key");
}

// The check does not clean its input: surrounding spaces and an upper-case prefix are refused,
// though upper case in the id is fine. The limit counts the id without its prefix, so "k:" with
// 160 letters passes and with 161 fails. An id may hold "-" or "." but not begin with one.
TEST(SkillKey, TakesLowerCasePrefixesAndIdsOfOneToOneHundredSixtyCharacters) {
    const std::string longest(160, 'a');
    const struct {
        std::string text;
        bool key;
    } cases[] = {
        {"k:my-skill_2.0", true},
        {"u:ABC", true},
        {"k:" + longest, true},
        {"k:" + longest + "a", false},
        {"k:", false},
        {"u:", false},
        {"K:abc", false},
        {"U:abc", false},
        {"x:abc", false},
        {"k:-abc", false},
        {"k:.abc", false},
        {"k:a/b", false},
        {"k:a b", false},
        {" k:abc", false},
        {"k:abc ", false},
        {"kabc", false},
        {"", false},
        {"k:\xC3\xA9", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_skill_key(c.text), c.key) << c.text;
    }
    // Normalising is a separate step that trims and lower-cases the whole key, id included. "
    // K:My-Skill\t" would fail the check as it stands and passes once normalised.
    EXPECT_EQ(normalize_skill_key("  K:My-Skill\t"), "k:my-skill");
    EXPECT_EQ(normalize_skill_key("U:ABC"), "u:abc");
}

// The unit is judged by size alone. 999'999'999'999 is still seconds and is multiplied by 1000,
// while 1'000'000'000'000, one more, is taken as milliseconds already. Fractions of a second
// survive: 1'700'000'000.9 gives 1'700'000'000'900. Zero, negatives and values that are not
// numbers give no time.
TEST(SiteTime, IsSecondsBelowATrillionAndMillisecondsFromIt) {
    // Values beyond the 64-bit range are held at this maximum instead of overflowing. 9.3e18 lies
    // just above it (about 9.22e18), and 18446744073709551615 fits only an unsigned integer.
    const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    const struct {
        json value;
        std::optional<std::int64_t> ms;
    } cases[] = {
        {1'700'000'000, 1'700'000'000'000},
        {1'700'000'000'000, 1'700'000'000'000},
        {1'700'000'000.9, 1'700'000'000'900},
        {999'999'999'999, 999'999'999'999'000},
        {1'000'000'000'000, 1'000'000'000'000},
        {0.5, 500},
        {0, std::nullopt},
        {-1, std::nullopt},
        {-1'700'000'000'000, std::nullopt},
        {1e300, largest},
        {9.3e18, largest},
        {json::parse("18446744073709551615"), largest},
        {nullptr, std::nullopt},
        {"1700000000", std::nullopt},
        {"NaN", std::nullopt},
        {true, std::nullopt},
        {json::array({1}), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_site_time(c.value), c.ms) << c.value.dump();
    }
}

// Numbers come out as the JSON library writes them, not as the reply spelled them: 2.0 keeps its
// ".0" and 1e3 becomes "1000.0". Strings are not trimmed. Null, booleans, lists and objects count
// as no text, the same as an absent key.
TEST(ReplyText, IsAStringOrANumberAsWritten) {
    const json object = json::parse(
        R"({"s":" a ","i":3,"n":-7,"f":1.5,"w":2.0,"e":1e3,"z":null,"b":true,"l":[1],"o":{}})");
    const struct {
        std::string key;
        std::optional<std::string> text;
    } cases[] = {
        {"s", " a "},
        {"i", "3"},
        {"n", "-7"},
        {"f", "1.5"},
        {"w", "2.0"},
        {"e", "1000.0"},
        {"z", std::nullopt},
        {"b", std::nullopt},
        {"l", std::nullopt},
        {"o", std::nullopt},
        {"absent", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_reply_text(object, c.key), c.text) << c.key;
    }
    // A value that is not an object has no members to look up, so it gives no text and must not
    // throw.
    EXPECT_EQ(read_reply_text(json::array({1}), "0"), std::nullopt);
}

// An absent status and an unusable one are kept apart: without the key there is no value, while
// null, a number or a word in other letter case is `unknown`. The English word "published" is not
// one of the site's words either.
TEST(ReviewStatus, MapsTheSitesThreeWordsExactly) {
    const struct {
        json object;
        std::optional<ReviewStatus> status;
    } cases[] = {
        {json::object(), std::nullopt},
        {{{"status", "yayinda"}}, ReviewStatus::published},
        {{{"status", "inceleme"}}, ReviewStatus::review},
        {{{"status", "red"}}, ReviewStatus::rejected},
        {{{"status", "YAYINDA"}}, ReviewStatus::unknown},
        {{{"status", "published"}}, ReviewStatus::unknown},
        {{{"status", nullptr}}, ReviewStatus::unknown},
        {{{"status", 5}}, ReviewStatus::unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map_review_status(c.object), c.status) << c.object.dump();
    }
}

// "version" is consulted only when "v" gives no text. A null "v" therefore falls through to
// "version", but a "v" of spaces is text: it wins, is found blank, and the row is left out
// although "version" holds "9". The skill key is checked as sent, without normalising, so " k:abc"
// and "K:abc" are left out.
TEST(UpdateRow, LeavesOutRowsWithoutAUsableSkillOrVersion) {
    const struct {
        json row;
        bool kept;
    } cases[] = {
        {{{"skill", "k:my-skill_2.0"}, {"v", "1"}}, true},
        {{{"skill", "u:ABC"}, {"v", "1"}}, true},
        {{{"skill", " k:abc"}, {"v", "1"}}, false},
        {{{"skill", "K:abc"}, {"v", "1"}}, false},
        {{{"skill", "k:"}, {"v", "1"}}, false},
        {{{"skill", 7}, {"v", "1"}}, false},
        {{{"v", "1"}}, false},
        {{{"skill", "k:abc"}}, false},
        {{{"skill", "k:abc"}, {"v", "   "}, {"version", "9"}}, false},
        {{{"skill", "k:abc"}, {"v", nullptr}, {"version", "9"}}, true},
        {{{"skill", "k:abc"}, {"version", ""}}, false},
        {{{"skill", "k:abc"}, {"version", true}}, false},
        {json::array({"k:abc", "1"}), false},
        {"k:abc", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(build_update_row(c.row, false).has_value(), c.kept) << c.row.dump();
    }
}

// Each case changes a usable row and looks at one member. Flags are strict in their type: "auto"
// takes true or the integer 1 but not 1.0, and "queued" takes only true. "queued" matters only
// beside "bekliyor", so "eski" with it is still "stale". A post needs a body but not a full one:
// an empty string is enough, and a missing id becomes "".
TEST(UpdateRow, ConvertsEachFieldByItsRule) {
    const struct {
        json changes;
        std::string key;
        json value;
    } cases[] = {
        // The version: "v" first, then "version", as sent.
        {{{"v", "2.1"}, {"version", "9"}}, "version", "2.1"},
        {{{"v", nullptr}, {"version", 3}}, "version", "3"},
        {{{"v", nullptr}, {"version", 1.5}}, "version", "1.5"},
        {{{"v", " 1.0 "}}, "version", " 1.0 "},
        // The times.
        {{{"at", 1'700'000'000}}, "at", 1'700'000'000'000},
        {{{"at", "1700000000"}}, "at", nullptr},
        {{{"measuredAt", 999'999'999'999}}, "measuredAt", 999'999'999'999'000},
        {{{"measuredAt", -5}}, "measuredAt", nullptr},
        // The note, kept untrimmed unless blank.
        {{{"note", "  "}}, "note", nullptr},
        {{{"note", " fixed "}}, "note", " fixed "},
        {{{"note", 12}}, "note", "12"},
        {{{"title", nullptr}}, "title", ""},
        // Shared automatically: the literal true or the integer 1.
        {{{"auto", 1}}, "auto", true},
        {{{"auto", true}}, "auto", true},
        {{{"auto", 1.0}}, "auto", false},
        {{{"auto", 2}}, "auto", false},
        {{{"auto", "1"}}, "auto", false},
        {{{"auto", false}}, "auto", false},
        // The measurement.
        {{{"state", "bekliyor"}, {"queued", true}}, "measure", "queued"},
        {{{"state", "bekliyor"}, {"queued", 1}}, "measure", "measuring"},
        {{{"state", "bekliyor"}}, "measure", "measuring"},
        {{{"state", "olcum"}}, "measure", "measured"},
        {{{"state", "eski"}, {"queued", true}}, "measure", "stale"},
        {{{"state", "Eski"}}, "measure", nullptr},
        {{{"state", 1}}, "measure", nullptr},
        {json::object(), "measure", nullptr},
        // The scores.
        {{{"before", 0}, {"after", -2.5}}, "before", 0},
        {{{"before", 0}, {"after", -2.5}}, "after", -2.5},
        {{{"before", "4.1"}}, "before", nullptr},
        // The post: only with a body.
        {{{"post", {{"body", ""}}}}, "post", {{"id", ""}, {"body", ""}}},
        {{{"post", {{"id", 9}, {"body", "New"}}}}, "post", {{"id", "9"}, {"body", "New"}}},
        {{{"post", {{"id", "p1"}}}}, "post", nullptr},
        {{{"post", "p1"}}, "post", nullptr},
    };
    // The JSON library compares integers and floating-point numbers by value, so the scores are
    // checked for their amount and not for how they are written.
    for (const auto& c : cases) {
        EXPECT_EQ(answered_member(c.changes, c.key), c.value) << c.changes.dump() << " " << c.key;
    }
}

// In own rows the status is written even when the reply has none, as "unknown". In other rows the
// key itself is missing, not null, even if the reply carries a status.
TEST(UpdateRow, WritesTheStatusOnlyInOwnRows) {
    const struct {
        json changes;
        json own;
    } cases[] = {
        {{{"status", "yayinda"}}, "published"},
        {{{"status", "YAYINDA"}}, "unknown"},
        {{{"status", "red"}}, "rejected"},
        {{{"status", nullptr}}, "unknown"},
        {json::object(), "unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(answered_member(c.changes, "status", true), c.own) << c.changes.dump();
        EXPECT_EQ(answered_member(c.changes, "status", false), "no key") << c.changes.dump();
    }
}

// Compared as text because parsing would hide the order of the keys. Members without a value are
// written as null, not skipped, so a reader of the answer can count on each key being there.
TEST(UpdateRow, AnswersEveryKeyInItsOrder) {
    EXPECT_EQ(row_answer({{"skill", "k:abc"}, {"v", "1"}}),
              R"({"skill":"k:abc","title":"","version":"1","at":null,"note":null,"auto":false,)"
              R"("measure":null,"measuredAt":null,"before":null,"after":null,"post":null})");
}

TEST(UpdateRows, AreTheUsableRowsOfItemsInTheirOrder) {
    // Joins the versions of the kept rows, so that one string shows both which rows were kept and
    // in what order.
    const auto versions = [](const json& reply) {
        std::string out;
        for (const UpdateRow& row : collect_update_rows(reply, false)) {
            out += row.version + ";";
        }
        return out;
    };
    EXPECT_EQ(versions(json::object()), "");
    EXPECT_EQ(versions({{"items", nullptr}}), "");
    // Here "items" is an object, not a list: the braces make `{"skill":"k:a"}`. It gives no rows,
    // the same as a null or missing "items".
    EXPECT_EQ(versions({{"items", {{"skill", "k:a"}}}}), "");
    EXPECT_EQ(versions(json::array()), "");
    // The second row is dropped for its upper-case prefix without ending the list. The first and
    // third share a skill and are both kept, so rows are not merged by key.
    EXPECT_EQ(versions({{"items",
                         {{{"skill", "k:a"}, {"v", "1"}},
                          {{"skill", "K:a"}, {"v", "2"}},
                          {{"skill", "k:a"}, {"v", "3"}}}}}),
              "1;3;");
}

TEST(UpdateRowsGolden, TheRepliesRowsAnswerAsTheGoldenFile) {
    // One reply serves both answers, so the two golden files show what the status flag alone
    // changes.
    const json reply = json::parse(golden_text("updates.reply.json"));
    EXPECT_EQ(zuv::json::dump(collect_update_rows(reply, false)),
              golden_text("updates.answer.json"));
    EXPECT_EQ(zuv::json::dump(collect_update_rows(reply, true)),
              golden_text("updates-own.answer.json"));
}

} // namespace
} // namespace zuv::site::support::update_rows_test
