// Record decoding: the reading rules of the catalogue, queries, arguments, the store and tagged
// actions, each with
// its exact message (and position, when read from text).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "json/case_name.hpp"
#include "json/json.hpp"
#include "support/sample_records.hpp"

namespace zuv::json {
namespace {

using sample::AccountAction;
using sample::Catalog;
using sample::Item;
using sample::Query;
using sample::Store;
using sample::VoteKind;

// The members below take 88 characters without braces, so in `item_with` the text of `more` starts
// at column 90. The expected columns in the item error table are counted from there, so changing a
// value's length here shifts them.
const std::string seven =
    R"("id":"a","name":"n","description":"d","type":"skill","author":"x","repo":"","source":"s")";

// Appends `more` directly after the last required member, so a non-empty argument has to bring its
// own leading comma, as in `,"stars":0`. With an empty argument the result is a complete item of
// 90 characters.
std::string item_with(const std::string& more) {
    return "{" + seven + more + "}";
}

// Turns a read into one comparable string: the error text with its position, or a fixed marker
// when the read succeeds. An unexpected success then shows up as an ordinary mismatch instead of
// an access to an error that is not there. The default options are strict parsing with a nesting
// limit of 127.
template <class T>
std::string read_error(std::string_view text, ParseOptions options = strict(127)) {
    const auto r = read<T>(text, options);
    return r ? std::string("(no error)") : r.error().to_string();
}

// Same idea as `read_error`, but the input is an already parsed value. No text position exists for
// it, so the expected messages carry no line and column.
template <class T>
std::string decode_error(const nlohmann::json& value) {
    const auto r = decode<T>(value);
    return r ? std::string("(no error)") : r.error().to_string();
}

TEST(ItemRecord, SevenRequiredKeysTakeTheDefaults) {
    const auto item = read<Item>(item_with(""));
    ASSERT_TRUE(item) << item.error().to_string();
    // `tags`, `featured` and `category` are plain members and take an empty or false default,
    // while the four members tested together below are optional and stay absent.
    EXPECT_TRUE(item->tags.empty());
    EXPECT_FALSE(item->featured);
    EXPECT_EQ(item->category, "");
    EXPECT_FALSE(item->install || item->license || item->stars || item->stats);
    // Absent members are not all written alike: `install` and `license` appear as null, whereas
    // `stars` and `stats` are left out. The comparison covers the whole text, so it also pins the
    // order of the members.
    EXPECT_EQ(dump(*item), item_with(R"(,"tags":[],"install":null,"featured":false,)"
                                     R"("license":null,"category":"")"));
}

// One row of the item table: `text` is the JSON to read and `expected` the full message. `name` is
// also used to label the generated test, and GoogleTest needs those labels to be unique within a
// suite, so give each new row its own name.
struct RecordErrorCase {
    const char* name;
    std::string text;
    std::string expected;
};

class ItemErrors : public ::testing::TestWithParam<RecordErrorCase> {};

// Rows that unexpectedly decode compare the marker "(no error)" with `expected`, so they fail here
// too, and the row's name is printed with the mismatch.
TEST_P(ItemErrors, FailWithTheMessageAndPosition) {
    EXPECT_EQ(read_error<Item>(GetParam().text), GetParam().expected) << GetParam().name;
}

// The column is that of the last character consumed when the error arises. A wrong scalar is read
// first: in the `stars -1` row the comma is column 90, the key ends at 97, the colon is 98 and the
// number fills 99 to 100, giving 100. A wrong container is refused before its bracket, so `stats
// not an object` gives 98, the colon. A missing field is reported before the closing brace, which
// is why the 12-character `{"name":"n"}` gives 11. A repeated key is reported at the end of its
// second occurrence.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemErrors,
    ::testing::Values(
        RecordErrorCase{"missing id", R"({"name":"n"})", "missing field `id` at line 1 column 11"},
        RecordErrorCase{"first missing in declaration order",
                        R"({"id":"a","description":"d","type":"t","author":"x","repo":""})",
                        "missing field `name` at line 1 column 61"},
        RecordErrorCase{"repeated id", R"({"id":"a","id":"a"})",
                        "duplicate field `id` at line 1 column 14"},
        RecordErrorCase{"null id", R"({"id":null})",
                        "invalid type: null, expected a string at line 1 column 10"},
        RecordErrorCase{"number id", R"({"id":5})",
                        "invalid type: integer `5`, expected a string at line 1 column 7"},
        RecordErrorCase{"null tags", item_with(R"(,"tags":null)"),
                        "invalid type: null, expected a sequence at line 1 column 101"},
        RecordErrorCase{"null featured", item_with(R"(,"featured":null)"),
                        "invalid type: null, expected a boolean at line 1 column 105"},
        RecordErrorCase{"null category", item_with(R"(,"category":null)"),
                        "invalid type: null, expected a string at line 1 column 105"},
        RecordErrorCase{"tag not a string", item_with(R"(,"tags":["a",1])"),
                        "invalid type: integer `1`, expected a string at line 1 column 103"},
        RecordErrorCase{"stars -1", item_with(R"(,"stars":-1)"),
                        "invalid value: integer `-1`, expected u64 at line 1 column 100"},
        RecordErrorCase{"stars 1.5", item_with(R"(,"stars":1.5)"),
                        "invalid type: floating point `1.5`, expected u64 at line 1 column 101"},
        RecordErrorCase{"stars 1.0", item_with(R"(,"stars":1.0)"),
                        "invalid type: floating point `1.0`, expected u64 at line 1 column 101"},
        RecordErrorCase{"stars 1e2", item_with(R"(,"stars":1e2)"),
                        "invalid type: floating point `100.0`, expected u64 at line 1 column 101"},
        RecordErrorCase{"stars -0", item_with(R"(,"stars":-0)"),
                        "invalid value: integer `-0`, expected u64 at line 1 column 100"},
        RecordErrorCase{"stars 2^64", item_with(R"(,"stars":18446744073709551616)"),
                        "invalid value: integer `18446744073709551616`, expected u64 at line 1 "
                        "column 118"},
        RecordErrorCase{"stars a string", item_with(R"(,"stars":"5")"),
                        "invalid type: string \"5\", expected u64 at line 1 column 101"},
        RecordErrorCase{"stats not an object", item_with(R"(,"stats":[])"),
                        "invalid type: sequence, expected struct UsageStats at line 1 column 98"},
        RecordErrorCase{"stats count wrong", item_with(R"(,"stats":{"liked":true})"),
                        "invalid type: boolean `true`, expected u64 at line 1 column 111"},
        RecordErrorCase{"an array", "[]",
                        "invalid type: sequence, expected struct Item at line 1 column 0"},
        RecordErrorCase{"null", "null",
                        "invalid type: null, expected struct Item at line 1 column 4"},
        RecordErrorCase{"trailing text", item_with("") + " x",
                        "trailing characters at line 1 column 92"},
        RecordErrorCase{"empty", "", "EOF while parsing a value at line 1 column 0"}),
    testing::CaseName());

TEST(ItemRecord, CountEdges) {
    // The largest unsigned 64-bit value, 2^64 - 1, must survive exactly. The error table holds the
    // neighbour one higher, which is refused.
    const auto max = read<Item>(item_with(R"(,"stars":18446744073709551615)"));
    ASSERT_TRUE(max) << max.error().to_string();
    EXPECT_EQ(*max->stars, 18446744073709551615ull);
    const auto zero = read<Item>(item_with(R"(,"stars":0)"));
    ASSERT_TRUE(zero);
    // Zero is a present count and differs from an absent one: it is kept in the optional and
    // written out again, so presence must be tested on the optional and not on the number.
    EXPECT_EQ(zero->stars, std::optional<std::uint64_t>(0));
    EXPECT_NE(dump(*zero).find(R"("stars":0)"), std::string::npos);
    // Null leaves `stars` absent, and an absent count disappears from the output instead of being
    // written as null.
    const auto null_stars = read<Item>(item_with(R"(,"stars":null)"));
    ASSERT_TRUE(null_stars);
    EXPECT_FALSE(null_stars->stars);
    EXPECT_EQ(dump(*null_stars).find("stars"), std::string::npos);
}

// Counterpart of the null rows in the error table: there `tags`, `featured` and `category` refuse
// null although they may be left out, while these optional members accept it.
TEST(ItemRecord, NullMeansAbsentForOptionalMembersOnly) {
    const auto item = read<Item>(item_with(R"(,"license":null,"install":null)"));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->license);
    EXPECT_FALSE(item->install);
}

TEST(ItemRecord, InstallOfAnyKindIsKeptAndWrittenBack) {
    // Covers a string, an array, an integer, a float, a boolean and an object. Null is not in the
    // list because for this member it means absent.
    for (const std::string install : {R"("text")", "[]", "7", "1.5", "true", R"({"b":1,"a":[]})"}) {
        const auto item = read<Item>(item_with(R"(,"install":)" + install));
        ASSERT_TRUE(item) << install;
        const std::string written = dump(*item);
        // The object is the one case that is not written as it was read: its keys come back
        // sorted, so `{"b":1,"a":[]}` is expected as `{"a":[],"b":1}`. The other values must
        // return character for character.
        const std::string want =
            R"("install":)" +
            (install == R"({"b":1,"a":[]})" ? std::string(R"({"a":[],"b":1})") : install);
        EXPECT_NE(written.find(want), std::string::npos) << written;
    }
}

// The input gives `kind`, `repo`, `revision`, `directory`, and the output begins with `directory`.
// The nested install object is sorted by key, unlike the members of the item itself, which follow
// a fixed order of their own.
TEST(ItemRecord, RecipeMembersAreWrittenInByteOrder) {
    const auto item = read<Item>(
        item_with(R"(,"install":{"kind":"skill","repo":"o/r","revision":"abc","directory":"d"})"));
    ASSERT_TRUE(item);
    EXPECT_NE(dump(*item).find(
                  R"("install":{"directory":"d","kind":"skill","repo":"o/r","revision":"abc"})"),
              std::string::npos);
}

// An unknown key may hold nested containers, so skipping it has to consume the complete value
// before the next key is read. Skipped content is not kept and does not return when the item is
// written.
TEST(ItemRecord, UnknownKeysAreSkippedWithTheirValues) {
    const auto item =
        read<Item>(item_with(R"(,"extra":{"deep":[1,{"x":null}]},"more":[],"again":1)"));
    ASSERT_TRUE(item) << item.error().to_string();
    EXPECT_EQ(dump(*item).find("extra"), std::string::npos);
}

// An empty `stats` object is present but has no counts, and must be told apart from a missing one:
// it is written back as `{}`.
TEST(ItemRecord, UsageStatsPresenceRules) {
    const auto empty = read<Item>(item_with(R"(,"stats":{})"));
    ASSERT_TRUE(empty);
    EXPECT_NE(dump(*empty).find(R"("stats":{})"), std::string::npos);
    // The unknown `views` is dropped, yet the object that held it remains, so the result is the
    // same as for an empty `stats`.
    const auto only_unknown = read<Item>(item_with(R"(,"stats":{"views":5})"));
    ASSERT_TRUE(only_unknown);
    EXPECT_NE(dump(*only_unknown).find(R"("stats":{})"), std::string::npos);
    // A null count inside `stats` is absent and omitted, so only `installs` is written.
    const auto some = read<Item>(item_with(R"(,"stats":{"liked":null,"installs":3})"));
    ASSERT_TRUE(some);
    EXPECT_NE(dump(*some).find(R"("stats":{"installs":3})"), std::string::npos);
    EXPECT_EQ(to_nlohmann(*some)["stats"], nlohmann::json::parse(R"({"installs":3})"));
    // The two output routes must agree. Parsing the dumped text again gives both sides the same
    // key order, so the comparison is about content and not about the order of members.
    EXPECT_EQ(to_nlohmann(*some).dump(), nlohmann::json::parse(dump(*some)).dump());
}

TEST(CatalogRecord, DocumentRules) {
    const std::string items = "[" + item_with("") + "]";
    // The text is 25 characters long and the error stands at 24, the last character before the
    // closing brace, because a missing field is found once the members run out.
    EXPECT_EQ(read_error<Catalog>(R"({"items":[],"source":"s"})"),
              "missing field `generatedAt` at line 1 column 24");
    // A newline after the closing brace is accepted as white space, while the `1` after the
    // document in the next check is trailing content and makes the read fail.
    EXPECT_TRUE(read<Catalog>(R"({"generatedAt":"t","source":"s","items":)" + items + "}\n"));
    EXPECT_EQ(read_error<Catalog>(R"({"generatedAt":"t","source":"s","items":[]} 1)"),
              "trailing characters at line 1 column 45");
    const std::string third_without_name =
        "[" + item_with("") + "," + item_with("") + R"(,{"id":"c"}])";
    // The outer object also lacks `generatedAt` and `source`, but the third item fails first,
    // while the list is still being read. Its column counts through the whole text: 9 characters
    // for `{"items":`, the bracket, two items of 90 with a comma after each, making 192, then the
    // 9 characters of `{"id":"c"`, giving 201.
    EXPECT_EQ(read_error<Catalog>(R"({"items":)" + third_without_name + "}"),
              "missing field `name` at line 1 column 201");
}

TEST(CatalogRecord, NestingLimitOfTheCatalogue) {
    // Depth 3 (catalog, items, item) + the install value: 127 levels read, 128 fail.
    const auto doc = [](std::size_t install_depth) {
        return R"({"generatedAt":"t","source":"s","items":[)" +
               item_with(R"(,"install":)" + std::string(install_depth, '[') +
                         std::string(install_depth, ']')) +
               "]}";
    };
    // 124 + 3 = 127 levels, exactly the limit, so the limit itself is still allowed. The next
    // check uses 125, which makes 128.
    EXPECT_TRUE(read<Catalog>(doc(124), strict(127)));
    // Comparing the first 24 characters, the length of the expected phrase, leaves out the
    // position that follows it.
    EXPECT_EQ(read_error<Catalog>(doc(125), strict(127)).substr(0, 24), "recursion limit exceeded");
}

// ---- Query, from an argument value (no position).

TEST(QueryRecord, ObjectAndArrayForms) {
    // An empty object equals a default `Query`, so no key is required in the object form.
    EXPECT_EQ(*decode<Query>(nlohmann::json::object()), Query{});
    // The array form fills fields by position in declaration order, and it may stop early: after
    // three values the remaining fields keep their defaults, here checked on `page`.
    const auto three = decode<Query>(nlohmann::json::parse(R"(["ai","skill","kod"])"));
    ASSERT_TRUE(three) << three.error().to_string();
    EXPECT_EQ(three->search, "ai");
    EXPECT_EQ(three->kind, "skill");
    EXPECT_EQ(three->category, "kod");
    EXPECT_EQ(three->page, 0u);
    // All ten positions are given. The sixth value is the true one that reaches `onlyReady`, and
    // the tenth reaches `pageSize`; swapping two fields in the declaration would move values
    // between them without changing any key name.
    const auto full =
        decode<Query>(nlohmann::json::parse(R"(["a","b","c","d","e",true,false,"stars",2,30])"));
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->onlyReady);
    EXPECT_EQ(full->pageSize, 30u);
}

// Like `RecordErrorCase`, but holding a parsed value, so `expected` has no position. The rows can
// give scalars directly, since `nlohmann::json` converts from numbers, strings, booleans and
// `nullptr`, the last becoming JSON null.
struct ValueCase {
    const char* name;
    nlohmann::json value;
    std::string expected;
};

class QueryErrors : public ::testing::TestWithParam<ValueCase> {};

TEST_P(QueryErrors, AreRefusedWithTheDecoderMessage) {
    EXPECT_EQ(decode_error<Query>(GetParam().value), GetParam().expected) << GetParam().name;
}

// The row with eleven values uses a fitting type in each of the ten fields, so length is the sole
// reason for the failure. "Invalid value" is used when the kind is right but the number does not
// fit, as with page -1, and "invalid type" when the kind itself is wrong, as with 1.5. Null is
// refused for `onlyReady` and `search`: leaving a key out gives the default, writing null does
// not.
INSTANTIATE_TEST_SUITE_P(
    Table, QueryErrors,
    ::testing::Values(
        ValueCase{"eleven values",
                  nlohmann::json::parse(R"(["","","","","",false,false,"",0,0,1])"),
                  "invalid length 11, expected fewer elements in array"},
        ValueCase{"page -1", nlohmann::json::parse(R"({"page":-1})"),
                  "invalid value: integer `-1`, expected u64"},
        ValueCase{"page 1.5", nlohmann::json::parse(R"({"page":1.5})"),
                  "invalid type: floating point `1.5`, expected u64"},
        ValueCase{"onlyReady null", nlohmann::json::parse(R"({"onlyReady":null})"),
                  "invalid type: null, expected a boolean"},
        ValueCase{"search null", nlohmann::json::parse(R"({"search":null})"),
                  "invalid type: null, expected a string"},
        ValueCase{"a number", 5, "invalid type: integer `5`, expected struct Query"},
        ValueCase{"a string", "x", "invalid type: string \"x\", expected struct Query"},
        ValueCase{"a boolean", true, "invalid type: boolean `true`, expected struct Query"},
        ValueCase{"a float", 2.5, "invalid type: floating point `2.5`, expected struct Query"},
        ValueCase{"null", nullptr, "invalid type: null, expected struct Query"}),
    testing::CaseName());

// ---- Unit enumerations and argument values.

TEST(VoteKindEnumeration, ReadsTheTwoTextsExactly) {
    // Matching is case-sensitive: `Topic` is an unknown variant just as `up` is. A number is
    // refused earlier, by its kind, and so gets a different message.
    EXPECT_EQ(*decode<VoteKind>("topic"), VoteKind::topic);
    EXPECT_EQ(*decode<VoteKind>("comment"), VoteKind::comment);
    EXPECT_EQ(decode_error<VoteKind>("up"), "unknown variant `up`, expected `topic` or `comment`");
    EXPECT_EQ(decode_error<VoteKind>("Topic"),
              "unknown variant `Topic`, expected `topic` or `comment`");
    EXPECT_EQ(decode_error<VoteKind>(5), "invalid type: integer `5`, expected string or map");
    EXPECT_EQ(dump(VoteKind::comment), R"("comment")");
}

TEST(ArgumentValues, FoundValuesAreWordedAsSerdeJson) {
    EXPECT_EQ(decode_error<std::string>(5), "invalid type: integer `5`, expected a string");
    EXPECT_EQ(decode_error<std::string>(-5), "invalid type: integer `-5`, expected a string");
    EXPECT_EQ(decode_error<std::string>(1.5),
              "invalid type: floating point `1.5`, expected a string");
    EXPECT_EQ(decode_error<std::string>(true), "invalid type: boolean `true`, expected a string");
    EXPECT_EQ(decode_error<std::string>(nullptr), "invalid type: null, expected a string");
    EXPECT_EQ(decode_error<std::string>(nlohmann::json::array()),
              "invalid type: sequence, expected a string");
    EXPECT_EQ(decode_error<std::string>(nlohmann::json::object()),
              "invalid type: map, expected a string");
    EXPECT_EQ(decode_error<bool>("true"), "invalid type: string \"true\", expected a boolean");
    // The offending string is quoted with its special characters escaped. The value holds a quote,
    // a backslash and a newline, and the message shows each as a two-character escape, which keeps
    // it on one line.
    EXPECT_EQ(decode_error<bool>("a\"b\\c\n"),
              "invalid type: string \"a\\\"b\\\\c\\n\", expected a boolean");
    EXPECT_EQ(decode_error<std::int64_t>("15"), "invalid type: string \"15\", expected i64");
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer can hold. It is still an
    // integer, so the message says invalid value; the 1.0 below is refused by its type even though
    // it is whole.
    EXPECT_EQ(decode_error<std::int64_t>(9223372036854775808ull),
              "invalid value: integer `9223372036854775808`, expected i64");
    EXPECT_EQ(decode_error<std::int64_t>(1.0), "invalid type: floating point `1.0`, expected i64");
    // The width of the target counts as well: 5000000000 fits 64 bits but exceeds 4294967295, the
    // largest unsigned 32-bit value.
    EXPECT_EQ(decode_error<std::uint32_t>(5000000000ull),
              "invalid value: integer `5000000000`, expected u32");
    EXPECT_EQ(decode_error<std::vector<std::string>>(nlohmann::json::object()),
              "invalid type: map, expected a sequence");
    // For an optional target null decodes successfully to an empty optional, so success and having
    // a value are two separate questions.
    EXPECT_EQ(*decode<std::optional<std::int64_t>>(nullptr), std::nullopt);
    EXPECT_EQ(*decode<std::optional<std::int64_t>>(-3), std::optional<std::int64_t>(-3));
    // The conversion is one-way: an integer is accepted where a double is wanted, while a floating
    // point number is refused for an integer field.
    EXPECT_EQ(*decode<double>(3), 3.0);
}

// ---- An internally tagged enum, tag key "action".

TEST(TaggedEnum, DecodesVariantsFromObjectsAndArrays) {
    const auto rename =
        decode<AccountAction>(nlohmann::json::parse(R"({"action":"rename","name":"  "})"));
    ASSERT_TRUE(rename) << rename.error().to_string();
    // The two spaces come through untouched. Decoding neither trims nor rejects blank text, so
    // code that needs a real name has to check it afterwards.
    EXPECT_EQ(std::get<sample::Rename>(*rename).name, "  ");
    // `name` does not belong to this variant, so it is skipped as an unknown key and its wrong
    // kind does not matter. The `current` given to `signOutEverywhere` below is treated the same
    // way.
    const auto locale = decode<AccountAction>(
        nlohmann::json::parse(R"({"action":"locale","locale":"tr","name":1})"));
    ASSERT_TRUE(locale);
    EXPECT_EQ(std::get<sample::Locale>(*locale).locale, "tr");
    const auto sign_out = decode<AccountAction>(
        nlohmann::json::parse(R"({"action":"signOutEverywhere","current":5})"));
    ASSERT_TRUE(sign_out);
    // Index 4 is the fifth alternative, matching the place of `signOutEverywhere` in the list of
    // variants in the error message. Reordering the alternatives of the variant breaks this check.
    EXPECT_EQ(sign_out->index(), 4u);
    // In array form the first element is the tag and the rest are the fields of that variant in
    // order. Writing goes back to the object form, whichever form was read.
    const auto from_array = decode<AccountAction>(nlohmann::json::parse(R"(["rename","x"])"));
    ASSERT_TRUE(from_array);
    EXPECT_EQ(std::get<sample::Rename>(*from_array).name, "x");
    EXPECT_EQ(dump(*from_array), R"({"action":"rename","name":"x"})");
}

class TaggedErrors : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TaggedErrors, FailWithTheDecoderMessage) {
    EXPECT_EQ(decode_error<AccountAction>(GetParam().value), GetParam().expected)
        << GetParam().name;
}

// Lengths in the array rows leave out the tag: `["rename"]` has length 0, `["changePassword","a"]`
// length 1 and `["rename","x","y"]` length 2. An empty array has no tag at all and is therefore
// reported as a missing `action`, like an object without that key. With both password fields
// absent `current` is named, the first in declaration order.
INSTANTIATE_TEST_SUITE_P(
    Table, TaggedErrors,
    ::testing::Values(
        ValueCase{"no tag", nlohmann::json::parse(R"({"name":"x"})"), "missing field `action`"},
        ValueCase{"unknown tag", nlohmann::json::parse(R"({"action":"Rename"})"),
                  "unknown variant `Rename`, expected one of `rename`, `locale`, "
                  "`changePassword`, `delete`, `signOutEverywhere`"},
        ValueCase{"tag not a string", nlohmann::json::parse(R"({"action":7})"),
                  "invalid type: integer `7`, expected variant identifier"},
        ValueCase{"current alone",
                  nlohmann::json::parse(R"({"action":"changePassword","current":"a"})"),
                  "missing field `next`"},
        ValueCase{"neither field", nlohmann::json::parse(R"({"action":"changePassword"})"),
                  "missing field `current`"},
        ValueCase{"null field", nlohmann::json::parse(R"({"action":"delete","current":null})"),
                  "invalid type: null, expected a string"},
        ValueCase{"number field", nlohmann::json::parse(R"({"action":"rename","name":5})"),
                  "invalid type: integer `5`, expected a string"},
        ValueCase{"a string", "rename",
                  "invalid type: string \"rename\", expected internally tagged enum AccountAction"},
        ValueCase{"null", nullptr,
                  "invalid type: null, expected internally tagged enum AccountAction"},
        ValueCase{"short array", nlohmann::json::parse(R"(["rename"])"),
                  "invalid length 0, expected struct variant AccountAction::Rename with 1 element"},
        ValueCase{"short array of two", nlohmann::json::parse(R"(["changePassword","a"])"),
                  "invalid length 1, expected struct variant AccountAction::ChangePassword with 2 "
                  "elements"},
        ValueCase{"long array", nlohmann::json::parse(R"(["rename","x","y"])"),
                  "invalid length 2, expected 1 element in sequence"},
        ValueCase{"empty array", nlohmann::json::array(), "missing field `action`"}),
    testing::CaseName());

TEST(TaggedEnum, ToAGenericValue) {
    const AccountAction action = sample::ChangePassword{"a", "b"};
    EXPECT_EQ(to_nlohmann(action),
              nlohmann::json::parse(R"({"action":"changePassword","current":"a","next":"b"})"));
    EXPECT_EQ(dump(action), R"({"action":"changePassword","current":"a","next":"b"})");
    // A plain enumeration value becomes a bare string, without an object or a tag around it.
    EXPECT_EQ(to_nlohmann(VoteKind::topic), "topic");
}

// The fields cannot be decoded until the variant is known, so those that precede the tag have to
// be held until it arrives. Text order must not affect the result.
TEST(TaggedEnum, FromTextTheTagMayComeAfterTheFields) {
    const auto r = read<AccountAction>(R"({"current":"a","next":"b","action":"changePassword"})");
    ASSERT_TRUE(r) << r.error().to_string();
    EXPECT_EQ(std::get<sample::ChangePassword>(*r).next, "b");
    // `current` is missing here too, but the repeated tag is met first, at the end of its key in
    // column 27, before missing fields are looked for.
    EXPECT_EQ(read_error<AccountAction>(R"({"action":"delete","action":"delete"})"),
              "duplicate field `action` at line 1 column 27");
}

TEST(TaggedEnum, NumbersWrittenWithoutFractionOrExponentAreDescribedAsIntegers) {
    // Each pair holds a number as written and its description in the message. The first two lie
    // just outside the 64-bit ranges, 2^64 and -2^63 - 1, and must still be called integers with
    // all their digits, not rounded floating point numbers. An exponent makes a number floating
    // point, so `5e-1` is described by its value, 0.5.
    const std::pair<const char*, const char*> cases[] = {
        {"18446744073709551616", "integer `18446744073709551616`"},
        {"-9223372036854775809", "integer `-9223372036854775809`"},
        {"-0", "integer `-0`"},
        {"-1", "integer `-1`"},
        {"1.0", "floating point `1.0`"},
        {"5e-1", "floating point `0.5`"},
    };
    for (const auto& [number, found] : cases) {
        // The number goes into a string field, so each case fails by type and the message has to
        // describe what was found.
        const std::string text = std::string(R"({"action":"rename","name":)") + number + "}";
        // The expected column is that of the number's last character. For `-1` the prefix has 26
        // characters, the whole text 29, and 29 - 1 = 28 leaves out the closing brace.
        EXPECT_EQ(read_error<AccountAction>(text), std::string("invalid type: ") + found +
                                                       ", expected a string at line 1 column " +
                                                       std::to_string(text.size() - 1))
            << number;
    }
    // In an integer field they are values out of range.
    EXPECT_EQ(read_error<std::int64_t>("-9223372036854775809"),
              "invalid value: integer `-9223372036854775809`, expected i64 at line 1 column 20");
    // Negative zero is refused for an unsigned field in relaxed mode as well, with the wording of
    // the strict `stars -0` row.
    EXPECT_EQ(read_error<std::uint64_t>("-0", relaxed()),
              "invalid value: integer `-0`, expected u64 at line 1 column 2");
    // A signed integer field takes `-0` as the integer it is; written with a fraction it stays a
    // floating point number there.
    EXPECT_EQ(read<std::int64_t>("-0"), 0);
    // Repeats the check with the narrowest signed type, so the rule for `-0` does not depend on
    // the width of the field.
    EXPECT_EQ(read<std::int8_t>("-0"), 0);
    EXPECT_EQ(read_error<std::int64_t>("-0.0"),
              "invalid type: floating point `-0.0`, expected i64 at line 1 column 4");
    // Relaxed text allows a leading plus. The message drops it, but the column still counts it:
    // one sign and 20 digits make 21.
    EXPECT_EQ(read_error<std::uint64_t>("+18446744073709551616", relaxed()),
              "invalid value: integer `18446744073709551616`, expected u64 at line 1 column 21");
}

// ---- A Store-like file.

TEST(StoreRecord, ReadingRules) {
    // An empty object is a complete store: the members, nested `preferences` included, fall back
    // to their defaults.
    const auto empty = read<Store>("{}", strict(128));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->preferences.theme, "system");
    const auto one = read<Store>(R"({"favorites":["a"],"unknown":{"x":[1]}})");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->favorites, std::vector<std::string>{"a"});
    EXPECT_EQ(read_error<Store>(R"({"history":[],"history":[]})"),
              "duplicate field `history` at line 1 column 23");
    EXPECT_EQ(read_error<Store>(""), "EOF while parsing a value at line 1 column 0");
    EXPECT_EQ(read_error<Store>("  \n"), "EOF while parsing a value at line 2 column 0");
    // `pins` is a map with free keys, and a repeated key in it is an error just like a repeated
    // record field; the later value does not silently replace the earlier one.
    EXPECT_EQ(read_error<Store>(R"({"pins":{"k":"a","k":"b"}})"),
              "duplicate field `k` at line 1 column 20");
}

TEST(StoreRecord, IsWrittenPrettyInDeclarationOrder) {
    Store store;
    store.favorites = {"skill:a/b:x"};
    // `pins` is empty and missing from this text, while the empty `installed` and `history` lists
    // are written as `[]`. The exact string also fixes the indent of two spaces and the absence of
    // a final newline.
    EXPECT_EQ(dump(store, Style::pretty), "{\n"
                                          "  \"installed\": [],\n"
                                          "  \"history\": [],\n"
                                          "  \"favorites\": [\n"
                                          "    \"skill:a/b:x\"\n"
                                          "  ],\n"
                                          "  \"preferences\": {\n"
                                          "    \"theme\": \"system\",\n"
                                          "    \"layout\": \"grid\",\n"
                                          "    \"target\": \"\"\n"
                                          "  }\n"
                                          "}");
    // The entries are given with `@2` before `@1` and expected in key order, so the written file
    // does not depend on the order of insertion. The closing braces in the searched text show that
    // `pins` comes last.
    store.pins = {{"clawhub:o/s@2", "bb"}, {"clawhub:o/s@1", "aa"}};
    const std::string text = dump(store, Style::pretty);
    EXPECT_NE(text.find("  },\n  \"pins\": {\n    \"clawhub:o/s@1\": \"aa\",\n"
                        "    \"clawhub:o/s@2\": \"bb\"\n  }\n}"),
              std::string::npos)
        << text;
}

// ---- Other declaration rules.

struct Pair {
    std::string a;
    std::int64_t b = 0;
    std::int64_t votes = 0;
};
// `votes` goes through its own reader and may be left out, whereas `a` and `b` are required. The
// array form is allowed to stop once the required fields are filled, and an unknown key is an
// error instead of being skipped.
constexpr auto json_schema(tag<Pair>) {
    return record<Pair>("Pair", required("a", &Pair::a), required("b", &Pair::b),
                        with_reader("votes", &Pair::votes, read_lenient_count))
        .allow_array()
        .deny_unknown_fields();
}

TEST(RecordRules, ArrayFormReportsAMissingRequiredField) {
    // The message counts all 3 declared elements, although two would be enough, as the read of
    // `["x",1]` below shows.
    EXPECT_EQ(decode_error<Pair>(nlohmann::json::parse(R"(["x"])")),
              "invalid length 1, expected struct Pair with 3 elements");
    // The error stands at the closing bracket, column 13, because the surplus elements are counted
    // before the total of 4 is reported.
    EXPECT_EQ(read_error<Pair>(R"(["x",1,"7",4])"),
              "invalid length 4, expected fewer elements in array at line 1 column 13");
    const auto p = read<Pair>(R"(["x",1])");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->b, 1);
}

struct Session {
    std::string token;
    std::optional<std::string> user;
};
// `allow_full_array` is stricter than the `allow_array` of `Pair`: each position must be present,
// even that of the optional `user`, which can be null.
constexpr auto json_schema(tag<Session>) {
    return record<Session>("Session", required("token", &Session::token),
                           optional("user", &Session::user))
        .allow_full_array();
}

TEST(RecordRules, AFullArrayFormNeedsEveryFieldWhileTheObjectMayLeaveOptionalOnesOut) {
    EXPECT_EQ(read_error<Session>(R"(["t"])"),
              "invalid length 1, expected struct Session with 2 elements at line 1 column 5");
    EXPECT_EQ(read_error<Session>(R"(["t",null,1])"),
              "invalid length 3, expected fewer elements in array at line 1 column 12");
    // Null fills the second position and leaves `user` absent. This is how the array form
    // expresses what the object form says by omitting the key.
    const auto from_array = read<Session>(R"(["t",null])");
    ASSERT_TRUE(from_array);
    EXPECT_FALSE(from_array->user.has_value());
    const auto from_object = read<Session>(R"({"token":"t"})");
    ASSERT_TRUE(from_object);
    EXPECT_EQ(from_object->token, "t");
}

// The object also lacks the required `b`, but the unknown key is met while reading, before missing
// fields are checked. The message lists the known fields in declaration order.
TEST(RecordRules, UnknownFieldsCanBeRefused) {
    EXPECT_EQ(read_error<Pair>(R"({"a":"x","c":1})"),
              "unknown field `c`, expected one of `a`, `b`, `votes` at line 1 column 13");
}

TEST(RecordRules, FieldsWithAReaderTakeAnyValue) {
    // The lenient reader accepts a number inside a string, with spaces around it. A value it
    // cannot use as a count, such as the array in the next read, gives 0 instead of an error.
    const auto p = read<Pair>(R"({"a":"x","b":2,"votes":" 7 "})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->votes, 7);
    const auto q = read<Pair>(R"({"a":"x","b":2,"votes":[1,{"y":2}]})");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->votes, 0);
    // Leniency covers the kind of value, not the syntax: the array is cut off, so the whole read
    // fails.
    EXPECT_FALSE(read<Pair>(R"({"a":"x","b":2,"votes":[1,)"));
    // A lenient reader needs well-formed JSON only: repeated keys inside its value are no error.
    EXPECT_TRUE(read<Pair>(R"({"a":"x","b":2,"votes":{"k":1,"k":2}})"));
}

TEST(RecordRules, RelaxedTextDecodesRecordsToo) {
    // One text collects the relaxed forms: bare keys, single quotes, a leading plus, a comment, a
    // hexadecimal number and a trailing comma. `0x10` passes through the lenient reader as 16.
    const auto p = read<Pair>("{a: 'x', b: +2, /* c */ votes: 0x10,}", relaxed());
    ASSERT_TRUE(p) << p.error().to_string();
    EXPECT_EQ(p->a, "x");
    EXPECT_EQ(p->b, 2);
    EXPECT_EQ(p->votes, 16);
}

// ---- Optional types of a program's own, booleans left out when false, a written order.

// A box that keeps its value on the heap: the members an optional type needs, and no more.
template <class T>
class HeapBox {
public:
    using value_type = T;

    bool has_value() const { return value_ != nullptr; }
    void reset() { value_.reset(); }
    // Takes the value by copy or move and puts it in a new heap object; a value held before is
    // destroyed.
    void emplace(T value) { value_ = std::make_unique<T>(std::move(value)); }
    // Requires a held value, since an empty box would dereference a null pointer; call `has_value`
    // first.
    const T& operator*() const { return *value_; }

private:
    // Null means absent. The unique owner makes the box movable but not copyable, and the same
    // then holds for a record that contains one.
    std::unique_ptr<T> value_;
};

struct Counts {
    std::uint64_t n = 0;
};
constexpr auto json_schema(tag<Counts>) {
    return record<Counts>("Counts", required("n", &Counts::n));
}

// `counts` and `always` share one type and differ in the schema alone, so a difference in their
// output comes from the emit rules.
struct Holder {
    std::string first;
    std::string second;
    HeapBox<Counts> counts;
    HeapBox<Counts> always;
    bool flag = false;
};
// Declaration order governs the search for missing fields, and `written_in_order` governs text
// output; the two differ here on purpose so that mixing them up is noticed. It names all five
// fields. An absent `counts` is left out, an absent `always` becomes null, and `flag` is written
// when true.
constexpr auto json_schema(tag<Holder>) {
    return record<Holder>("Holder", required("first", &Holder::first),
                          required("second", &Holder::second),
                          optional("counts", &Holder::counts).omit_if_absent(),
                          optional("always", &Holder::always),
                          defaulted("flag", &Holder::flag).omit_if_false())
        .written_in_order("flag", "second", "first", "counts", "always");
}

TEST(RecordForms, BoxedMembersReadNullAsAbsent) {
    // `counts` is missing and `always` is null; both must end as an empty box.
    const auto bare = read<Holder>(R"({"first":"a","second":"b","always":null})");
    ASSERT_TRUE(bare) << bare.error().to_string();
    EXPECT_FALSE(bare->counts.has_value() || bare->always.has_value());
    const auto full =
        read<Holder>(R"({"first":"a","second":"b","counts":{"n":2},"always":{"n":3}})");
    ASSERT_TRUE(full) << full.error().to_string();
    ASSERT_TRUE(full->counts.has_value() && full->always.has_value());
    EXPECT_EQ((*full->counts).n, 2u);
    EXPECT_EQ((*full->always).n, 3u);
    // The list is refused before its bracket is consumed, at the colon in column 35. The bad count
    // below lies inside the object and is reported at the end of the number, column 42.
    EXPECT_EQ(read_error<Holder>(R"({"first":"a","second":"b","counts":[]})"),
              "invalid type: sequence, expected struct Counts at line 1 column 35");
    EXPECT_EQ(read_error<Holder>(R"({"first":"a","second":"b","counts":{"n":-1}})"),
              "invalid value: integer `-1`, expected u64 at line 1 column 42");
    // A braced list of pairs that each start with a string becomes an object in `nlohmann::json`,
    // so this is a record and not an array of arrays.
    EXPECT_EQ(decode_error<Holder>(nlohmann::json{{"first", "a"}, {"second", "b"}, {"always", 1}}),
              "invalid type: integer `1`, expected struct Counts");
}

TEST(RecordForms, WrittenInTheDeclaredOrderWithTheEmitRules) {
    const auto bare = read<Holder>(R"({"first":"a","second":"b","flag":false})");
    ASSERT_TRUE(bare) << bare.error().to_string();
    // Even a `flag` given as false in the input is omitted, so reading and writing need not
    // reproduce the same text.
    EXPECT_EQ(dump(*bare), R"({"second":"b","first":"a","always":null})");
    const auto full = read<Holder>(R"({"always":{"n":3},"counts":{"n":2},"flag":true,)"
                                   R"("second":"b","first":"a"})");
    ASSERT_TRUE(full) << full.error().to_string();
    EXPECT_EQ(dump(*full),
              R"({"flag":true,"second":"b","first":"a","counts":{"n":2},"always":{"n":3}})");
    // The generic value sorts its keys, so the written order is lost on this route, but the rules
    // for leaving members out still apply: `always` is null, `counts` and `flag` are absent.
    EXPECT_EQ(to_nlohmann(*bare).dump(), R"({"always":null,"first":"a","second":"b"})");
    EXPECT_EQ(to_nlohmann(*full).dump(),
              R"({"always":{"n":3},"counts":{"n":2},"first":"a","flag":true,"second":"b"})");
}

// A pair as the record of its two fields, and a record that carries parts already written.
struct NamedCount {
    std::string name;
    std::uint64_t count = 0;
};
// Two separate settings: `allow_array` lets the record be read from an array, `written_as_array`
// makes it be written as one. Together they let `["x",3]` survive a round trip.
constexpr auto json_schema(tag<NamedCount>) {
    return record<NamedCount>("NamedCount", required("name", &NamedCount::name),
                              required("count", &NamedCount::count))
        .allow_array()
        .written_as_array();
}

struct Carrier {
    std::string zebra;
    std::vector<RawValue> parts;
    std::vector<NamedCount> pairs;
    std::filesystem::path where;
};
constexpr auto json_schema(tag<Carrier>) {
    return record<Carrier>("Carrier", required("zebra", &Carrier::zebra),
                           required("parts", &Carrier::parts), required("pairs", &Carrier::pairs),
                           required("where", &Carrier::where));
}

TEST(RecordForms, RawPartsPairsAndPathsAreWrittenInPlace) {
    // The first raw part has its keys in the order b, a. Raw text is inserted as it stands, so
    // that order must reappear in the output, without sorting or quoting.
    const Carrier carrier{.zebra = "z",
                          .parts = {RawValue{R"({"b":1,"a":2})"}, RawValue{"null"}},
                          .pairs = {{"x", 3}, {"", 0}},
                          .where = "/h/ç"};
    const std::string expected =
        R"({"zebra":"z","parts":[{"b":1,"a":2},null],"pairs":[["x",3],["",0]],"where":"/h/ç"})";
    EXPECT_EQ(dump(carrier), expected);
    EXPECT_EQ(to_raw_value(carrier), RawValue{expected});
    // Both sides are parsed values here, so key order inside the raw part plays no role, unlike in
    // the two text comparisons above.
    EXPECT_EQ(to_nlohmann(carrier), nlohmann::json::parse(expected));
    // A generic value keeps its objects sorted, also as a raw value.
    EXPECT_EQ(to_raw_value(nlohmann::json::parse(R"({"b":1,"a":{"d":1,"c":2}})")).text,
              R"({"a":{"c":2,"d":1},"b":1})");
}

TEST(RecordForms, APairReadsFromItsArrayAndAPathFromAText) {
    const auto pair = read<NamedCount>(R"(["x",3])");
    ASSERT_TRUE(pair) << pair.error().to_string();
    EXPECT_EQ(pair->name, "x");
    EXPECT_EQ(pair->count, 3u);
    const auto path = read<std::filesystem::path>(R"("/h/a b")");
    ASSERT_TRUE(path) << path.error().to_string();
    EXPECT_EQ(*path, std::filesystem::path("/h/a b"));
    // A path is read from a string and uses the same wording for a wrong kind as a string field
    // does.
    EXPECT_EQ(read_error<std::filesystem::path>("1"),
              "invalid type: integer `1`, expected a string at line 1 column 1");
}

TEST(RecordForms, MissingFieldsAreNamedInDeclarationOrderWhateverTheWrittenOrder) {
    // Both required fields are missing and `first` is named, although `second` comes earlier in
    // the written order.
    EXPECT_EQ(read_error<Holder>("{}"), "missing field `first` at line 1 column 1");
    EXPECT_EQ(read_error<Holder>(R"({"second":"b"})"), "missing field `first` at line 1 column 13");
    EXPECT_EQ(read_error<Holder>(R"({"first":"a"})"), "missing field `second` at line 1 column 12");
    // `flag` may be left out, yet null is refused: a defaulted field is not an optional one.
    EXPECT_EQ(read_error<Holder>(R"({"first":"a","second":"b","flag":null})"),
              "invalid type: null, expected a boolean at line 1 column 37");
}

TEST(RecordForms, NumbersPastTheRangeOfADoubleFailWhereverTheyStand) {
    // 320 digits exceed the largest double, about 1.8e308. The field wants a string, but the range
    // error comes before any check of the kind. The position is the last digit: 9 characters of
    // prefix plus 320 make 329.
    EXPECT_EQ(read_error<Holder>(R"({"first":)" + std::string(320, '1') + "}"),
              "number out of range at line 1 column 329");
    // The same holds in a nested integer field: a 1 with 309 zeros is 10^309, so the message is
    // not the "invalid value" that 2^64 gets, which still fits a double. The prefix takes 40
    // characters and the number 310, giving 350.
    EXPECT_EQ(read_error<Holder>(R"({"first":"a","second":"b","counts":{"n":1)" +
                                 std::string(309, '0') + "}}"),
              "number out of range at line 1 column 350");
}

} // namespace
} // namespace zuv::json
