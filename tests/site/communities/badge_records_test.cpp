// The badge records read from reply bytes and written back: a badge's lenient times, the
// strict progress pairs of a community, the member's progress read pair by pair, a person's
// badge rows, and the user key.

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "site/communities/person_badges.hpp"
#include "site/communities/records/badge_records.hpp"
#include "support/reply_records.hpp"

namespace zuv::site::communities {
namespace {

using zuv::testing::rewritten;

// Only the times are lenient. Text is trimmed and read, so " 42 " gives 42, and 2.9 is cut to 2,
// while words and booleans give null. The key is strict: missing it becomes empty, but null, a
// number or a repeated key fails the badge. An array is read by position as key, at, years.
TEST(BadgeRecords, ABadgeReadsItsTimesLeniently) {
    const struct {
        std::string body;
        std::string written;
    } cases[] = {
        {"{}", R"({"key":"","at":null,"years":null})"},
        {R"({"key":"kurucu","at":" 42 ","years":3})", R"({"key":"kurucu","at":42,"years":3})"},
        {R"({"at":2.9,"years":"2"})", R"({"key":"","at":2,"years":2})"},
        {R"({"at":"soon","years":true})", R"({"key":"","at":null,"years":null})"},
        {R"({"at":null,"years":false})", R"({"key":"","at":null,"years":null})"},
        {R"(["yil",1,2])", R"({"key":"yil","at":1,"years":2})"},
        {R"({"key":null})", "fails"},
        {R"({"key":5})", "fails"},
        {R"({"key":"a","key":"b"})", "fails"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rewritten<Badge>(c.body), c.written) << c.body;
    }
}

// A pair here is exact where a member's own is lenient: 2.0 and 1e2 fail although they are whole,
// and so does 9223372036854775808, one above the 64-bit maximum. One bad pair fails the whole
// record.
TEST(BadgeRecords, ACommunitysProgressIsExactlyTwoIntegersPerKey) {
    // A key repeated inside "progress" keeps its last pair, but "progress" itself given twice
    // fails. Keys are written in byte order, so "Z" comes before "a". The stars are the lenient
    // part: the number 5 is skipped, a string holding a JSON array is read as that array, and
    // other values give an empty list.
    const struct {
        std::string body;
        std::string written;
    } cases[] = {
        {"{}", R"({"community":[],"progress":{},"stars":[]})"},
        {R"({"progress":{"uye":[3,10]}})",
         R"({"community":[],"progress":{"uye":[3,10]},"stars":[]})"},
        {R"({"progress":{"a":[1,2],"Z":[-3,9223372036854775807]}})",
         R"({"community":[],"progress":{"Z":[-3,9223372036854775807],"a":[1,2]},"stars":[]})"},
        {R"({"progress":{"k":[1,2],"k":[5,6]}})",
         R"({"community":[],"progress":{"k":[5,6]},"stars":[]})"},
        {R"({"community":[{"key":"kurulus","at":1}],"stars":["u1",5,"u2"]})",
         R"({"community":[{"key":"kurulus","at":1,"years":null}],"progress":{},"stars":["u1","u2"]})"},
        {R"({"stars":"[\"u1\",\"u2\"]"})", R"({"community":[],"progress":{},"stars":["u1","u2"]})"},
        {R"({"stars":"u1"})", R"({"community":[],"progress":{},"stars":[]})"},
        {R"({"stars":null})", R"({"community":[],"progress":{},"stars":[]})"},
        {R"({"progress":{"k":[1]}})", "fails"},
        {R"({"progress":{"k":[1,2,3]}})", "fails"},
        {R"({"progress":{"k":[]}})", "fails"},
        {R"({"progress":{"k":[1.5,2]}})", "fails"},
        {R"({"progress":{"k":[2.0,2]}})", "fails"},
        {R"({"progress":{"k":[1e2,2]}})", "fails"},
        {R"({"progress":{"k":["3",4]}})", "fails"},
        {R"({"progress":{"k":[null,4]}})", "fails"},
        {R"({"progress":{"k":[9223372036854775808,4]}})", "fails"},
        {R"({"progress":{"k":{"0":1,"1":2}}})", "fails"},
        {R"({"progress":{"k":3}})", "fails"},
        {R"({"progress":null})", "fails"},
        {R"({"progress":[]})", "fails"},
        {R"({"community":null})", "fails"},
        {R"({"progress":{},"progress":{}})", "fails"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rewritten<CommunityBadges>(c.body), c.written) << c.body;
    }
}

// Halves round away from zero: 2.5 gives 3 and -0.5 gives -1. Values beyond 64 bits stop at the
// nearest limit, and "nan" becomes 0.
TEST(BadgeRecords, AMembersProgressValueGivesAPairOrNothing) {
    constexpr std::int64_t max = INT64_MAX;
    constexpr std::int64_t min = INT64_MIN;
    // Numeric text must be a number as a whole after trimming, so "7 apples" and "0x10" give
    // nothing. If one of the two values does not read, the pair is lost. Elements after the second
    // are ignored, even a string. "1e400" stops at the maximum, while "1e-400" and the long
    // decimal are too small and become 0.
    const struct {
        std::string value;
        std::optional<ProgressPair> pair;
    } cases[] = {
        {"[3,10]", ProgressPair{3, 10}},
        {"[2.5,-2.5]", ProgressPair{3, -3}},
        {"[0.49,-0.5]", ProgressPair{0, -1}},
        {R"(["9.5"," 7 "])", ProgressPair{10, 7}},
        {R"(["+7","-0"])", ProgressPair{7, 0}},
        {R"(["INF","-inf"])", ProgressPair{max, min}},
        {R"(["Infinity","nan"])", ProgressPair{max, 0}},
        {R"(["NaN","1e400"])", ProgressPair{0, max}},
        {R"(["-1e400","1e-400"])", ProgressPair{min, 0}},
        {R"(["0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001","1.5e3"])",
         ProgressPair{0, 1500}},
        {"[1e30,-1e30]", ProgressPair{max, min}},
        {"[18446744073709551615,-9223372036854775808]", ProgressPair{max, min}},
        {"[1,2,\"x\"]", ProgressPair{1, 2}},
        {"[1]", std::nullopt},
        {"[]", std::nullopt},
        {"5", std::nullopt},
        {R"("1,2")", std::nullopt},
        {"null", std::nullopt},
        {R"({"0":1,"1":2})", std::nullopt},
        {"[1,null]", std::nullopt},
        {"[true,1]", std::nullopt},
        {"[[1],1]", std::nullopt},
        {"[{},1]", std::nullopt},
        {R"(["seven",1])", std::nullopt},
        {R"(["",1])", std::nullopt},
        {R"(["++7",1])", std::nullopt},
        {R"(["0x10",1])", std::nullopt},
        {R"(["7 apples",1])", std::nullopt},
    };
    for (const auto& c : cases) {
        // Text is parsed first, because the function takes a JSON value and not bytes.
        EXPECT_EQ(read_progress_pair(nlohmann::json::parse(c.value)), c.pair) << c.value;
    }
}

TEST(BadgeRecords, MyBadgesKeepKeyedBadgesAndThePairsThatRead) {
    // Two stages: the strict read decides whether the reply stands at all, then the conversion
    // drops single entries it cannot use. Only the first stage can give "fails".
    const auto answered = [](const std::string& body) {
        auto raw = zuv::json::read<RawMyBadges>(body, zuv::json::strict());
        return raw ? zuv::json::dump(convert_my_badges(std::move(*raw))) : std::string("fails");
    };
    EXPECT_EQ(answered("{}"), R"({"mine":[],"progress":{}})");
    // Badges with an empty or missing key are dropped and the others keep their order. The pair
    // for "a", [2.5,"9.5"], becomes [3,10] by rounding. The entries "x", "y", "n" and "one" are
    // skipped without failing the rest, and the repeated "k" keeps its last pair.
    EXPECT_EQ(answered(R"({"mine":[{"key":"b"},{"key":""},{},{"key":"a","years":"2"}],)"
                       R"("progress":{"a":[2.5,"9.5"],"Z":[1,2],"x":"3","y":{},"n":null,)"
                       R"("one":[1],"k":[1,2],"k":[4,5]}})"),
              R"({"mine":[{"key":"b","at":null,"years":null},{"key":"a","at":null,"years":2}],)"
              R"("progress":{"Z":[1,2],"a":[3,10],"k":[4,5]}})");
    // The record may also come as an array, read by position: the badges first, then the progress.
    EXPECT_EQ(answered(R"([[{"key":"x"}],{"p":[1,2]}])"),
              R"({"mine":[{"key":"x","at":null,"years":null}],"progress":{"p":[1,2]}})");
    // Leniency ends at the entries: a "progress" or "mine" that is itself of the wrong type fails
    // the whole reply.
    EXPECT_EQ(answered(R"({"progress":null})"), "fails");
    EXPECT_EQ(answered(R"({"progress":[]})"), "fails");
    EXPECT_EQ(answered(R"({"mine":null})"), "fails");
    EXPECT_EQ(answered(R"({"mine":[],"mine":[]})"), "fails");
}

TEST(BadgeRecords, APersonsRowsNeedTheirCommunityAndAKey) {
    const auto answered = [](const std::string& body) {
        auto raw = zuv::json::read<people::RawBadges>(body, zuv::json::strict());
        return raw ? zuv::json::dump(collect_user_badges(std::move(raw->items)))
                   : std::string("fails");
    };
    EXPECT_EQ(answered("{}"), "[]");
    // The row with only a time is dropped for want of a key. A row without a community stays, with
    // an empty slug and name, and ["s"] is read by position as the slug alone.
    EXPECT_EQ(
        answered(R"({"items":[{"key":"kurucu","at":5,"community":{"slug":"lab","name":"Lab"}},)"
                 R"({"key":"ilk-on"},{"at":7},{"key":"yil","at":null,"community":["s"]}]})"),
        R"([{"key":"kurucu","at":5,"community":{"slug":"lab","name":"Lab"}},)"
        R"({"key":"ilk-on","at":null,"community":{"slug":"","name":""}},)"
        R"({"key":"yil","at":null,"community":{"slug":"s","name":""}}])");
    // Times are strict in these rows: 1.5 and "5" fail here, though a plain badge would read them
    // as 1 and 5. One bad row fails the whole reply, so the good rows beside it are lost too.
    for (const std::string body :
         {R"({"items":[{"community":null}]})", R"({"items":[{"at":1.5}]})",
          R"({"items":[{"at":"5"}]})", R"({"items":[{"community":{"slug":null}}]})",
          R"({"items":null})", R"({"items":[null]})"}) {
        EXPECT_EQ(answered(body), "fails") << body;
    }
}

TEST(BadgeRecords, AUserKeyIsThreeToSixtyFourIdCharacters) {
    // Both ends are tried: 3 and 64 characters pass, 2 and 65 do not. Blanks around the key are
    // trimmed, a blank inside refuses it, and capitals are kept. The last text is three letters in
    // six UTF-8 bytes, long enough by either count, so it is refused for its characters and not
    // for its length.
    const struct {
        std::string text;
        std::optional<std::string> key;
    } cases[] = {
        {" Ab-c_1 ", "Ab-c_1"},
        {"abc", "abc"},
        {std::string(64, 'z'), std::string(64, 'z')},
        {"ab", std::nullopt},
        {std::string(65, 'z'), std::nullopt},
        {"a.bc", std::nullopt},
        {"ab c", std::nullopt},
        {"", std::nullopt},
        {"\xC3\xA7\xC3\xA7\xC3\xA7", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_badge_user(c.text), c.key) << c.text;
    }
}

} // namespace
} // namespace zuv::site::communities
