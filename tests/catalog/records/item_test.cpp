// Items: the reading rules (required members in declaration order, repeated keys, null, counts,
// unknown keys) and the byte-exact compact form they are written in.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "catalog_test_support.hpp"

namespace zuv::catalog {
namespace {

using testing::item_error;
using testing::item_with;
using testing::rewritten;

// With nothing but the required members, tags, featured and category take plain defaults, and the
// optional members stay unset. The written form then treats two groups differently: install and
// license still appear as null, while stars, stats and pick are left out altogether.
TEST(ItemReading, SevenRequiredMembersTakeTheDefaults) {
    const auto item = read_item(item_with(""));
    ASSERT_TRUE(item) << item.error().to_string();
    EXPECT_TRUE(item->tags.empty());
    EXPECT_FALSE(item->featured);
    EXPECT_EQ(item->category, "");
    EXPECT_FALSE(item->install || item->license || item->stars || item->stats || item->pick);
    EXPECT_EQ(
        rewritten(item_with("")),
        item_with(R"(,"tags":[],"install":null,"featured":false,"license":null,"category":"")"));
}

// One row of the error table: the text to read and the whole message expected for it, position
// included. `name` becomes the last part of the test's name.
struct ItemErrorCase {
    const char* name;
    std::string text;
    std::string expected;
};

class ItemErrors : public ::testing::TestWithParam<ItemErrorCase> {};

// item_error answers "(no error)" when the text is accepted, so a row whose fault goes unnoticed
// fails here with a readable difference.
TEST_P(ItemErrors, NameTheFaultAndWhereReadingStopped) {
    EXPECT_EQ(item_error(GetParam().text), GetParam().expected);
}

// The column is the number of bytes of the line consumed when the reader gave up. item_with puts
// 89 bytes before `more`, so `,"stars":-1` ends at 89 + 11 = 100. A missing member is noticed
// before the closing brace is consumed: the `no_id` text has 77 bytes and reports 76. A wrong
// array is refused before its bracket, hence column 98 for `,"stats":[]` and 0 for `[]`, whereas a
// wrong scalar is consumed first. Changing seven_members shifts the columns of the rows built on
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemErrors,
    ::testing::Values(
        ItemErrorCase{
            "no_id",
            R"({"name":"n","description":"d","type":"t","author":"x","repo":"","source":"s"})",
            "missing field `id` at line 1 column 76"},
        ItemErrorCase{"name_and_source_missing_reports_name",
                      R"({"id":"a","description":"d","type":"t","author":"x","repo":""})",
                      "missing field `name` at line 1 column 61"},
        ItemErrorCase{"repeated_id_even_when_equal", R"({"id":"a","id":"a"})",
                      "duplicate field `id` at line 1 column 14"},
        ItemErrorCase{"repeated_optional_member", item_with(R"(,"stars":1,"stars":1)"),
                      "duplicate field `stars` at line 1 column 107"},
        ItemErrorCase{"null_id", R"({"id":null})",
                      "invalid type: null, expected a string at line 1 column 10"},
        ItemErrorCase{"null_tags", item_with(R"(,"tags":null)"),
                      "invalid type: null, expected a sequence at line 1 column 101"},
        ItemErrorCase{"null_featured", item_with(R"(,"featured":null)"),
                      "invalid type: null, expected a boolean at line 1 column 105"},
        ItemErrorCase{"null_category", item_with(R"(,"category":null)"),
                      "invalid type: null, expected a string at line 1 column 105"},
        ItemErrorCase{"tag_not_a_string", item_with(R"(,"tags":["a",1])"),
                      "invalid type: integer `1`, expected a string at line 1 column 103"},
        ItemErrorCase{"stars_negative", item_with(R"(,"stars":-1)"),
                      "invalid value: integer `-1`, expected u64 at line 1 column 100"},
        ItemErrorCase{"stars_fraction", item_with(R"(,"stars":1.5)"),
                      "invalid type: floating point `1.5`, expected u64 at line 1 column 101"},
        ItemErrorCase{"stars_one_point_zero", item_with(R"(,"stars":1.0)"),
                      "invalid type: floating point `1.0`, expected u64 at line 1 column 101"},
        ItemErrorCase{"stars_exponent", item_with(R"(,"stars":1e2)"),
                      "invalid type: floating point `100.0`, expected u64 at line 1 column 101"},
        ItemErrorCase{"stars_two_to_the_64", item_with(R"(,"stars":18446744073709551616)"),
                      "invalid value: integer `18446744073709551616`, expected u64 at line 1 "
                      "column 118"},
        ItemErrorCase{"stats_not_an_object", item_with(R"(,"stats":[])"),
                      "invalid type: sequence, expected struct UsageStats at line 1 column 98"},
        ItemErrorCase{"stats_count_of_wrong_kind", item_with(R"(,"stats":{"liked":true})"),
                      "invalid type: boolean `true`, expected u64 at line 1 column 111"},
        ItemErrorCase{
            "pick_a_text", item_with(R"(,"pick":"gsap")"),
            "invalid type: string \"gsap\", expected struct PickInfo at line 1 column 103"},
        ItemErrorCase{"not_an_object", "[]",
                      "invalid type: sequence, expected struct Item at line 1 column 0"},
        ItemErrorCase{"trailing_text", item_with("") + " x",
                      "trailing characters at line 1 column 92"},
        ItemErrorCase{"second_line_position", "{\n\"id\":7}",
                      "invalid type: integer `7`, expected a string at line 2 column 6"}),
    [](const ::testing::TestParamInfo<ItemErrorCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here and needs a different name
        // for each row.
        return std::string(param.param.name);
    });

// The largest count is 2^64 - 1, one less than the value refused in the error table. It has to
// arrive exactly, which a detour through a double would not allow.
TEST(ItemReading, CountEdges) {
    const auto max = read_item(item_with(R"(,"stars":18446744073709551615)"));
    ASSERT_TRUE(max) << max.error().to_string();
    EXPECT_EQ(max->stars, std::optional<std::uint64_t>(18446744073709551615ull));

    // Zero is a present count and is written, whereas null reads as absent and drops the key from
    // the output. A writer that tested the number instead of its presence would lose the zero.
    EXPECT_NE(rewritten(item_with(R"(,"stars":0)")).find(R"("stars":0)"), std::string::npos);
    EXPECT_EQ(rewritten(item_with(R"(,"stars":null)")).find("stars"), std::string::npos);
}

// Null is accepted for these four members and means the same as leaving them out. The error table
// shows the opposite for id, tags, featured and category, where null is a type error.
TEST(ItemReading, NullIsAbsentForLicenceAndInstall) {
    const auto item =
        read_item(item_with(R"(,"license":null,"install":null,"stats":null,"pick":null)"));
    ASSERT_TRUE(item) << item.error().to_string();
    EXPECT_FALSE(item->license || item->install || item->stats || item->pick);
}

// Unknown keys stand before, between and after the known ones, and two of them hold an inner `id`.
// Skipping has to consume the whole nested value: an inner `id` taken for the item's own would end
// in a wrong type or a duplicate field error.
TEST(ItemReading, UnknownKeysAreSkippedWhateverTheyHold) {
    const std::string text =
        R"({"x":{"id":1,"deep":[[{"a":null}]]},"id":"a","name":"n","description":"d",)"
        R"("type":"skill","author":"x","repo":"","y":[1,"two",{"id":3}],"source":"s","z":null})";
    EXPECT_EQ(
        rewritten(text),
        item_with(R"(,"tags":[],"install":null,"featured":false,"license":null,"category":"")"));
}

// The reader puts no condition on the kind of value in install, so text, array, number, boolean
// and object all survive.
TEST(ItemReading, InstallOfAnyKindIsKeptAndWrittenBackUnchanged) {
    for (const std::string install : {R"("npx run")", "[]", "7", "true", R"({"a":{}})"}) {
        const std::string written = rewritten(item_with(R"(,"install":)" + install));
        // The comma belongs to the search because `featured` is written right after install. It
        // makes the match cover the whole value, so a 7 written as 70 would not pass.
        EXPECT_NE(written.find(R"("install":)" + install + ","), std::string::npos) << written;
    }
}

// install is held as an nlohmann::json value, whose objects keep their keys in sorted order. The
// order in the source text is therefore lost, and the output depends only on the content.
TEST(ItemWriting, RecipeMembersComeSortedByKeyAtEveryDepth) {
    const std::string written = rewritten(item_with(
        R"(,"install":{"kind":"skill","repo":"o/r","revision":"abc","directory":"s/x"})"));
    EXPECT_NE(written.find(
                  R"("install":{"directory":"s/x","kind":"skill","repo":"o/r","revision":"abc"})"),
              std::string::npos)
        << written;
    // The inner object is sorted too: `url` before `type` in the input comes out as `type` before
    // `url`, and `config` moves ahead of `kind`.
    const std::string nested = rewritten(
        item_with(R"(,"install":{"kind":"mcp","config":{"url":"https://x","type":"http"}})"));
    EXPECT_NE(nested.find(R"("install":{"config":{"type":"http","url":"https://x"},"kind":"mcp"})"),
              std::string::npos)
        << nested;
}

// An empty stats object stays an empty object, which is different from no stats at all: the last
// check expects the key itself to be missing then.
TEST(ItemWriting, UsageStatsWriteOnlyPresentCounts) {
    EXPECT_NE(rewritten(item_with(R"(,"stats":{})")).find(R"("stats":{})"), std::string::npos);
    // `views` is not a known count, so it is skipped on reading and the object is written back
    // empty.
    EXPECT_NE(rewritten(item_with(R"(,"stats":{"views":5})")).find(R"("stats":{})"),
              std::string::npos);
    // A null count is absent, just like a missing one, so only `installs` remains.
    EXPECT_NE(rewritten(item_with(R"(,"stats":{"liked":null,"installs":3})"))
                  .find(R"("stats":{"installs":3})"),
              std::string::npos);
    EXPECT_EQ(rewritten(item_with("")).find("stats"), std::string::npos);
}

// Every member present, in the written order, with escapes and non-ASCII text: reading and
// writing again gives the same bytes.
const std::string full_item =
    R"({"id":"skill:o/r:skills/x/SKILL.md","name":"Çizim \"x\"","description":"line one\nline\ttwo \\ ✓",)"
    R"("type":"skill","author":"o","repo":"o/r","source":"https://github.com/o/r","tags":["三","a"],)"
    R"("install":{"directory":"skills/x","kind":"skill","repo":"o/r","revision":"0123456789abcdef0123456789abcdef01234567"},)"
    R"("featured":true,"license":"MIT","category":"kod","stars":42,)"
    R"("stats":{"downloads":1,"installs":2,"uninstalls":3,"liked":4,"disliked":5},)"
    R"("pick":{"id":"x","label":{"en":"Skill","tr":"Skill"},"skills":null,"agents":["claude"],)"
    R"("summary":{"en":"s","tr":"ş"},"pitch":{"en":"p","tr":"p"},)"
    R"("about":{"en":{"what":"w","use":"u","does":["a","b"],"ask":"q"},"tr":{"what":"w","use":"u","does":[],"ask":"q"}},)"
    R"("setup":[{"agent":"claude","name":"Claude Code","command":"a\nb","note":{"en":"n","tr":"n"}}]}})";

// Equal bytes are possible only because full_item already has the writer's member order, sorted
// install keys and an explicit null for the pick's skills. A text with the same content in another
// order would read equally well but come back different.
TEST(ItemWriting, RoundTripGivesTheSameBytes) {
    EXPECT_EQ(rewritten(full_item), full_item);
    const auto item = read_item(full_item);
    ASSERT_TRUE(item);
    // The checks on single members look at the decoded values. Comparing bytes alone would also
    // pass if escapes were carried through as raw text without being decoded.
    EXPECT_EQ(item->name, "Çizim \"x\"");
    EXPECT_EQ(item->description, "line one\nline\ttwo \\ ✓");
    ASSERT_TRUE(item->pick);
    EXPECT_EQ(item->pick->setup.at(0).command, "a\nb");
}

TEST(ItemWriting, ControlCharactersAreEscapedAndNothingElse) {
    Item item;
    // The slash also ends the hex escape: a `b` directly after \x01 would be read as another hex
    // digit. The five bytes are a, 0x01, slash, b and 0x1f.
    item.id = std::string("a\x01/b\x1f", 5);
    item.name = "ı/é";
    std::string out;
    write_item(item, out);
    EXPECT_TRUE(out.starts_with(R"({"id":"a\u0001/b\u001f","name":)")) << out;
    EXPECT_NE(out.find(R"("name":"ı/é")"), std::string::npos) << out;
}

// The value form follows the writer on presence: install and license appear as null, pick is
// missing, stars is kept at 0 and stats holds just the one count given. Only the order differs,
// since nlohmann::json sorts the keys.
TEST(ItemValue, SameMembersSortedAndSamePresenceRules) {
    const auto item = read_item(item_with(R"(,"stars":0,"stats":{"liked":2})"));
    ASSERT_TRUE(item);
    const nlohmann::json value = item_to_value(*item);
    EXPECT_EQ(value.dump(),
              R"({"author":"x","category":"","description":"d","featured":false,"id":"a",)"
              R"("install":null,"license":null,"name":"n","repo":"","source":"s","stars":0,)"
              R"("stats":{"liked":2},"tags":[],"type":"skill"})");
    // Comparing with the parsed source text checks each member of a full item without depending on
    // key order.
    const auto full = read_item(full_item);
    ASSERT_TRUE(full);
    EXPECT_EQ(item_to_value(*full), nlohmann::json::parse(full_item));
}

// The copy is changed inside pick and stats, and the original must keep its values. A copy that
// shared the pick would show "changed" in both and still compare equal.
TEST(ItemCopies, AreDeepAndCompareByContent) {
    const auto item = read_item(full_item);
    ASSERT_TRUE(item);
    Item copy = *item;
    EXPECT_EQ(copy, *item);
    copy.pick->summary.en = "changed";
    copy.stats->liked = 40;
    EXPECT_EQ(item->pick->summary.en, "s");
    EXPECT_EQ(item->stats->liked, std::optional<std::uint64_t>(4));
    EXPECT_NE(copy, *item);
}

} // namespace
} // namespace zuv::catalog
