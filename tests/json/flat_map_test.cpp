// FlatMap: a map's JSON form kept in one sorted block, read, written, decoded and converted
// as a std::map of the same entries is.

#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"

namespace zuv::json {
namespace {

// Holds FlatMap against std::map by putting both in one record and feeding them the same entries.
// Most checks compare the two members with each other or expect one message from both, so the tree
// map serves as the reference for order, refusals and written text. The third member carries the
// option that lets a repeated key through, and is tested by itself.
struct Scores {
    FlatMap<std::uint8_t> flat;
    std::map<std::string, std::uint8_t> tree;
    FlatMap<std::uint8_t> later;
};

// The members are defaulted, so a test's document may name just the map it is about.
constexpr auto json_schema(tag<Scores>) {
    return record<Scores>("Scores", defaulted("flat", &Scores::flat),
                          defaulted("tree", &Scores::tree),
                          defaulted("later", &Scores::later).keep_later_keys());
}

// The entries arrive unsorted and must come out in byte order: Z is 0x5A, the small letters start
// at 0x61, and é begins with 0xC3, which puts it after zz.
TEST(FlatMap, ReadsAndWritesAsTheTreeMapOfTheSameEntries) {
    const std::string entries = R"({"zz":1,"aa":2,"\u00e9":3,"Z":4,"m":5})";
    const auto scores =
        read<Scores>(R"({"flat":)" + entries + R"(,"tree":)" + entries + R"(,"later":{}})");
    ASSERT_TRUE(scores) << scores.error().to_string();
    EXPECT_EQ(dump(scores->flat), dump(scores->tree));
    EXPECT_EQ(dump(scores->flat), R"({"Z":4,"aa":2,"m":5,"zz":1,"é":3})");
    EXPECT_EQ(to_nlohmann(scores->flat), to_nlohmann(scores->tree));
    EXPECT_EQ(scores->flat.size(), 5U);
    // The block holds no room beyond its entries once read.
    EXPECT_EQ(scores->flat.capacity(), 5U);
    ASSERT_TRUE(scores->flat.contains("m"));
    EXPECT_EQ(scores->flat.find("m")->second, 5);
    EXPECT_FALSE(scores->flat.contains("n"));
}

// Runs each bad value through both members; 256 is one more than a std::uint8_t can hold.
TEST(FlatMap, RefusesWhatTheTreeMapRefuses) {
    const struct {
        const char* member;
        const char* message;
    } cases[] = {
        {R"({"a":1,"a":2})", "duplicate field `a`"},
        {R"({"a":256})", "invalid value: integer `256`, expected u8"},
        {R"({"a":"1"})", "invalid type: string \"1\", expected u8"},
        {R"([1])", "invalid type: sequence, expected a map"},
        {R"(null)", "invalid type: null, expected a map"},
    };
    for (const auto& c : cases) {
        for (const std::string key : {"flat", "tree"}) {
            const auto scores = read<Scores>(R"({")" + key + R"(":)" + c.member + "}");
            ASSERT_FALSE(scores) << key << " " << c.member;
            EXPECT_EQ(scores.error().message, c.message) << key << " " << c.member;
        }
    }
}

// The second b replaces the 1 stored first, and the result is still sorted although a came between
// the two.
TEST(FlatMap, KeepsTheLaterValueWhenTheFieldSaysSo) {
    const auto scores = read<Scores>(R"({"later":{"b":1,"a":2,"b":3}})");
    ASSERT_TRUE(scores) << scores.error().to_string();
    EXPECT_EQ(dump(scores->later), R"({"a":2,"b":3})");
}

TEST(FlatMap, DecodesFromAValueAndComparesByEntries) {
    const auto scores = decode<Scores>(nlohmann::json{{"flat", {{"b", 1}, {"a", 2}}}});
    ASSERT_TRUE(scores) << scores.error().to_string();
    // The braces around the right side keep the macro from splitting it at its commas.
    EXPECT_EQ(scores->flat, (FlatMap<std::uint8_t>{{"a", 2}, {"b", 1}}));
    EXPECT_NE(scores->flat, (FlatMap<std::uint8_t>{{"a", 2}}));
}

} // namespace
} // namespace zuv::json
