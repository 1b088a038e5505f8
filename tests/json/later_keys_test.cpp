// A map member that lets its object repeat a key: the later value wins; maps without the
// option still refuse the repeat.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "json/record.hpp"

namespace zuv::json {
namespace {

// Puts two maps of one type in a record, one with keep_later_keys and one without, so that the
// option is the only difference between them. The tests repeat a key in each, then check that the
// option loosens nothing else about the map.
struct RepeatingStates {
    std::map<std::string, std::string> later;
    std::map<std::string, std::string> strict;
};

constexpr auto json_schema(tag<RepeatingStates>) {
    return record<RepeatingStates>("RepeatingStates",
                                   defaulted("later", &RepeatingStates::later).keep_later_keys(),
                                   defaulted("strict", &RepeatingStates::strict))
        .allow_array();
}

// The first zz1234 holds on and the second in, so in is what must be written.
TEST(LaterKeys, ARepeatedKeyKeepsItsLaterValueAndKeysAreWrittenInByteOrder) {
    const auto states = read<RepeatingStates>(
        R"({"later": {"zz1234": "on", "aa1234": "out", "zz1234": "in", "\u00e9": "x",
                                   "Z": "y"}})");
    ASSERT_TRUE(states.has_value()) << states.error().message;
    EXPECT_EQ(dump(*states),
              R"({"later":{"Z":"y","aa1234":"out","zz1234":"in","é":"x"},"strict":{}})");
}

TEST(LaterKeys, OtherMapsStillRefuseARepeatedKey) {
    const auto states = read<RepeatingStates>(R"({"strict": {"a": "1", "a": "2"}})");
    ASSERT_FALSE(states.has_value());
    EXPECT_NE(states.error().message.find("duplicate field `a`"), std::string::npos)
        << states.error().message;
}

// In the last text the repeated key brings a number where a string is due: the replacing value is
// checked like a first one.
TEST(LaterKeys, TheMapIsStillAnObjectOfItsValueType) {
    for (const char* text : {R"({"later": null})", R"({"later": []})", R"({"later": {"a": 1}})",
                             R"({"later": {"a": null}})", R"({"later": {"a": "1", "a": 2}})"}) {
        EXPECT_FALSE(read<RepeatingStates>(text).has_value()) << text;
    }
}

} // namespace
} // namespace zuv::json
