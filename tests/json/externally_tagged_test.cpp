// An externally tagged enum ({"Variant": {fields}}): its two variants read and written, and
// every way a value can fail to be one, with the message and its place.

#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "json/case_name.hpp"
#include "json/json.hpp"

namespace zuv::json {
namespace {

// Reads, writes and breaks a two-way variant through the schema functions declared next to the
// types. Change's schema ties the name Config to Edit and Skill to Move; each of those has a
// record schema of its own for the object inside. The reading and writing tests go through these
// schemas in both directions, and a table then pins the exact failure text for malformed input.
struct Edit {
    std::optional<std::string> before;
    std::optional<std::string> after;
};
struct Move {
    std::string working;
};
// The inherited constructors let a Change be made straight from an Edit or a Move, as the writing
// test does.
struct Change : std::variant<Edit, Move> {
    using variant::variant;
};

constexpr auto json_schema(tag<Edit>) {
    return record<Edit>("Change::Config", optional("before", &Edit::before),
                        optional("after", &Edit::after));
}
constexpr auto json_schema(tag<Move>) {
    return record<Move>("Change::Skill", required("working", &Move::working));
}
// Both names appear in this order in the expected unknown variant messages.
constexpr auto json_schema(tag<Change>) {
    return externally_tagged<Change>("Change", alternative<Edit>("Config"),
                                     alternative<Move>("Skill"));
}

// The inner member extra is not in Move's schema and is passed over without failing the read.
TEST(ExternallyTagged, ReadsEachVariantFromItsOneMember) {
    const auto move = read<Change>(R"({"Skill":{"working":"/a/.zuv-stage-x","extra":1}})");
    ASSERT_TRUE(move) << move.error().to_string();
    EXPECT_EQ(std::get<Move>(*move).working, "/a/.zuv-stage-x");

    // White space around every token must not matter, and a left-out before reads as nullopt.
    const auto edit = read<Change>(R"( { "Config" : { "after" : "d" } } )");
    ASSERT_TRUE(edit) << edit.error().to_string();
    EXPECT_EQ(std::get<Edit>(*edit).before, std::nullopt);
    EXPECT_EQ(std::get<Edit>(*edit).after, "d");
}

TEST(ExternallyTagged, WritesTheVariantAsTheOnlyMember) {
    EXPECT_EQ(dump(Change{Move{"w"}}), R"({"Skill":{"working":"w"}})");
    // An empty optional is still written, as null, so both of Edit's members appear whichever one
    // is set.
    EXPECT_EQ(dump(Change{Edit{std::nullopt, "d"}}), R"({"Config":{"before":null,"after":"d"}})");
    EXPECT_EQ(dump(Change{Move{"w"}}, Style::pretty),
              "{\n  \"Skill\": {\n    \"working\": \"w\"\n  }\n}");
    EXPECT_EQ(to_nlohmann(Change{Edit{"b", std::nullopt}}),
              nlohmann::json::parse(R"({"Config":{"before":"b","after":null}})"));
}

struct TextCase {
    const char* name;
    std::string text;
    std::string expected;
};

class ExternallyTaggedErrors : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExternallyTaggedErrors, FailWithTheDecoderMessage) {
    const auto read_back = read<Change>(GetParam().text);
    ASSERT_FALSE(read_back) << GetParam().name;
    EXPECT_EQ(read_back.error().to_string(), GetParam().expected) << GetParam().name;
}

// Columns count from 1 and mark where the reader stood when it gave up. In the two-member case the
// second key fills columns 26 to 33 and its colon is column 34, so the failure comes before that
// member's value is read. In the last case the repeated key ends at column 33, its closing quote.
// The array is the exception with column 0: it is refused before a byte of it is taken.
INSTANTIATE_TEST_SUITE_P(
    Table, ExternallyTaggedErrors,
    ::testing::Values(
        TextCase{"no member", "{}",
                 "invalid value: map, expected map with a single key at line 1 column 2"},
        TextCase{"two members", R"({"Skill":{"working":"w"},"Config":{}})",
                 "invalid value: map, expected map with a single key at line 1 column 34"},
        TextCase{"unknown variant", R"({"skill":{"working":"w"}})",
                 "unknown variant `skill`, expected `Config` or `Skill` at line 1 column 9"},
        TextCase{"bare variant name", R"("Skill")",
                 "invalid type: unit variant, expected struct variant at line 1 column 7"},
        TextCase{"bare unknown name", R"("Other")",
                 "unknown variant `Other`, expected `Config` or `Skill` at line 1 column 7"},
        TextCase{"null", "null", "invalid type: null, expected enum Change at line 1 column 4"},
        TextCase{"array", R"([{"working":"w"}])",
                 "invalid type: sequence, expected enum Change at line 1 column 0"},
        TextCase{"variant not an object", R"({"Skill":"w"})",
                 "invalid type: string \"w\", expected struct variant Change::Skill at line 1 "
                 "column 12"},
        TextCase{"variant missing its field", R"({"Skill":{}})",
                 "missing field `working` at line 1 column 10"},
        TextCase{"variant field twice", R"({"Skill":{"working":"a","working":"b"}})",
                 "duplicate field `working` at line 1 column 33"}),
    testing::CaseName());

} // namespace
} // namespace zuv::json
