// The JSON-with-comments editing document: one member added or removed, every other byte kept,
// each edit proven or refused.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/case_name.hpp"
#include "json/document.hpp"
#include "json/edit/edit_refusal.hpp"
#include "json/edit/jsonc_document.hpp"

namespace zuv::json {
namespace {

// Applies edits to JSON texts and compares the whole resulting text, so that a changed space,
// comma or line ending fails a test. The tables hold the single edits: the parameterized test
// opens a row's text, lets `run` turn the row into a call on the document, and then expects either
// the exact new text or a refusal that leaves text and value as they were. The separate tests
// below cover what one row cannot show: edits that follow one another, the nesting limit, number
// texts, texts without an object, and the queries for kinds and keys.
enum class Edit { append, remove, find_or_append_object };

// The rows of the tables fill these fields by position, so a new field in the middle shifts every
// row. An empty `path` means the root object, and `key` names the member inside the object that
// `path` leads to. `value` is parsed for an append alone; the other edits carry an empty text
// there.
struct EditCase {
    std::string name;
    Mode mode;
    std::string before;
    Edit edit;
    KeyPath path;
    std::string key;
    std::string value;                // JSON text of the appended value
    std::optional<std::string> after; // none: refused
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of `EditCase`. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the parse result without checking it first, so it is meant for literals that are known to
// parse. An empty text is not one of them, which is why `run` calls this in the append branch and
// nowhere else.
JsoncValue value_of(const std::string& text) {
    return to_jsonc_value(parse_value(text).value());
}

// Returns the refusal to the caller instead of asserting, because for some rows the refusal is the
// expected result. `doc` is changed in place, so the caller has to copy whatever it wants to
// compare before the call.
std::expected<void, std::string> run(JsoncDocument& doc, const EditCase& c) {
    switch (c.edit) {
    case Edit::append:
        return doc.append_member(c.path, c.key, value_of(c.value));
    case Edit::remove:
        return doc.remove_member(c.path, c.key);
    case Edit::find_or_append_object:
        return doc.find_or_append_object(c.path, c.key);
    }
    // Reached only if `edit` holds no enumerator of `Edit`; the switch has no default, so a
    // compiler can warn when a new enumerator is not handled.
    return {};
}

class JsoncEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(JsoncEdits, GiveExactlyTheExpectedTextOrAreRefused) {
    const EditCase& c = GetParam();
    auto doc = JsoncDocument::open(c.before, {c.mode, 128});
    ASSERT_TRUE(doc) << doc.error().to_string();
    // The comparison after a refusal uses the text as the document holds it, not `c.before`, since
    // opening may already turn the text into another one: a blank text becomes an empty object and
    // a line feed. The copies must be taken before `run`, which edits the document in place.
    const std::string opened = doc->text();
    const nlohmann::json value = doc->value();
    const auto result = run(*doc, c);
    if (!c.after) {
        ASSERT_FALSE(result);
        // One text stands for all refusals, whether the key exists already, the path leads nowhere
        // or the value there is no object. A row can therefore show that an edit was refused, but
        // not why.
        EXPECT_EQ(result.error(), edit_refused_text);
        EXPECT_EQ(doc->text(), opened) << "a refused edit leaves the text";
        EXPECT_EQ(doc->value(), value);
        return;
    }
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(doc->text(), *c.after);
    // Relaxed rows are left out, as their results may rightly hold comments, unquoted keys or
    // trailing commas that the strict reader does not take.
    if (c.mode == Mode::strict) {
        EXPECT_TRUE(parse_value(doc->text(), strict())) << "a strict file stays strict JSON";
    }
}

const Mode S = Mode::strict;
const Mode R = Mode::relaxed;

// The new comma goes directly behind the old last value and before a comment on that line, so `1
// // one` becomes `1, // one`. A new line copies the indentation of its sibling: in the row with
// eight spaces, `y` gets eight although the file indents by two. An empty object has no sibling,
// so its own indentation and one unit are added: 4 + 4 = 8 spaces. A value that spans lines takes
// the line ending of the file. A missing object along the path is refused, not created.
INSTANTIATE_TEST_SUITE_P(
    Append, JsoncEdits,
    ::testing::Values(
        EditCase{"after the last member a comma is added",
                 S,
                 "{\n  \"a\": 1\n}\n",
                 Edit::append,
                 {},
                 "b",
                 "2",
                 "{\n  \"a\": 1,\n  \"b\": 2\n}\n"},
        EditCase{"a trailing comma stays the style",
                 R,
                 "{\n  \"a\": 1,\n}\n",
                 Edit::append,
                 {},
                 "b",
                 "2",
                 "{\n  \"a\": 1,\n  \"b\": 2,\n}\n"},
        EditCase{"a comment on the last line stays on it",
                 R,
                 "{\n  \"a\": 1 // one\n}",
                 Edit::append,
                 {},
                 "b",
                 "2",
                 "{\n  \"a\": 1, // one\n  \"b\": 2\n}"},
        EditCase{"a missing comma between members stays missing",
                 R,
                 "{\n  \"a\": 1\n  \"c\": 3\n}",
                 Edit::append,
                 {},
                 "b",
                 "2",
                 "{\n  \"a\": 1\n  \"c\": 3,\n  \"b\": 2\n}"},
        EditCase{"tabs indent a new nested value",
                 S,
                 "{\n\t\"a\": {\n\t\t\"x\": 1\n\t}\n}",
                 Edit::append,
                 {"a"},
                 "b",
                 R"({"c":[1,2]})",
                 "{\n\t\"a\": {\n\t\t\"x\": 1,\n\t\t\"b\": {\n\t\t\t\"c\": [1, 2]\n\t\t}\n\t}\n}"},
        EditCase{"carriage returns stay",
                 S,
                 "{\r\n  \"a\": 1\r\n}\r\n",
                 Edit::append,
                 {},
                 "b",
                 R"({"c":true})",
                 "{\r\n  \"a\": 1,\r\n  \"b\": {\r\n    \"c\": true\r\n  }\r\n}\r\n"},
        EditCase{"the sibling's indentation wins over the unit",
                 S,
                 "{\n  \"m\": {\n        \"x\": 1\n  }\n}",
                 Edit::append,
                 {"m"},
                 "y",
                 "2",
                 "{\n  \"m\": {\n        \"x\": 1,\n        \"y\": 2\n  }\n}"},
        EditCase{"an empty object opens one unit deeper",
                 S,
                 "{\n    \"m\": {}\n}",
                 Edit::append,
                 {"m"},
                 "b",
                 "2",
                 "{\n    \"m\": {\n        \"b\": 2\n    }\n}"},
        EditCase{"an empty object's comment stays before the member",
                 R,
                 "{\n  \"m\": {\n    // none yet\n  }\n}",
                 Edit::append,
                 {"m"},
                 "b",
                 "2",
                 "{\n  \"m\": {\n    // none yet\n    \"b\": 2\n  }\n}"},
        EditCase{"a one-line object gets the member on its line",
                 S,
                 "{\n  \"m\": {\"a\": 1}\n}",
                 Edit::append,
                 {"m"},
                 "b",
                 R"({"c":1})",
                 "{\n  \"m\": {\"a\": 1, \"b\": {\"c\": 1}}\n}"},
        EditCase{"a compact file stays compact",
                 S,
                 R"({"a":1,"m":{}})",
                 Edit::append,
                 {"m"},
                 "b",
                 "[1,2]",
                 R"({"a":1,"m":{"b":[1,2]}})"},
        EditCase{"a blank text is an empty object and a line feed",
                 S,
                 " \n",
                 Edit::append,
                 {},
                 "b",
                 "2",
                 "{\n  \"b\": 2\n}\n"},
        EditCase{"a long array takes one item a line",
                 S,
                 "{}\n",
                 Edit::append,
                 {},
                 "args",
                 R"(["--first-rather-long-argument","--second-rather-long-argument","--third"])",
                 "{\n  \"args\": [\n    \"--first-rather-long-argument\",\n"
                 "    \"--second-rather-long-argument\",\n    \"--third\"\n  ]\n}\n"},
        EditCase{"keys and texts are escaped",
                 S,
                 "{}\n",
                 Edit::append,
                 {},
                 "a\"b",
                 R"("tab\there")",
                 "{\n  \"a\\\"b\": \"tab\\there\"\n}\n"},
        EditCase{"the last of repeated keys is the one edited",
                 R,
                 "{\"m\": {\"a\": 1}, \"m\": {}}",
                 Edit::append,
                 {"m"},
                 "b",
                 "2",
                 "{\"m\": {\"a\": 1}, \"m\": {\"b\": 2}}"},
        EditCase{"a member that is there is refused",
                 S,
                 "{\"a\": 1}",
                 Edit::append,
                 {},
                 "a",
                 "2",
                 std::nullopt},
        EditCase{"a path that is no object is refused",
                 S,
                 "{\"a\": []}",
                 Edit::append,
                 {"a"},
                 "b",
                 "2",
                 std::nullopt},
        EditCase{
            "a missing path is refused", S, "{}", Edit::append, {"a"}, "b", "2", std::nullopt}),
    testing::CaseName{});

INSTANTIATE_TEST_SUITE_P(FindOrAppend, JsoncEdits,
                         ::testing::Values(EditCase{"a missing object is appended empty",
                                                    S,
                                                    "{\n  \"a\": 1\n}\n",
                                                    Edit::find_or_append_object,
                                                    {},
                                                    "m",
                                                    "",
                                                    "{\n  \"a\": 1,\n  \"m\": {}\n}\n"},
                                           EditCase{"an object that is there is found",
                                                    R,
                                                    "{ m: { /* mine */ } }",
                                                    Edit::find_or_append_object,
                                                    {},
                                                    "m",
                                                    "",
                                                    "{ m: { /* mine */ } }"},
                                           EditCase{"another kind under the key is refused",
                                                    S,
                                                    "{\"m\": 1}",
                                                    Edit::find_or_append_object,
                                                    {},
                                                    "m",
                                                    "",
                                                    std::nullopt}),
                         testing::CaseName{});

// Which comma goes depends on the neighbours. A member with a comma of its own takes that one
// along, so `"a": 1,` before a removed `"b": 2,` keeps its comma as the trailing one. A last
// member without a comma takes the one before it, or strict JSON would be left with a trailing
// comma. Comments on other lines stay, even one that speaks of the removed member. A repeated key
// is refused here, while an append whose path runs through a repeated key goes to the last of
// them.
INSTANTIATE_TEST_SUITE_P(
    Remove, JsoncEdits,
    ::testing::Values(
        EditCase{"a middle member goes with its line",
                 S,
                 "{\n  \"a\": 1,\n  \"b\": 2,\n  \"c\": 3\n}",
                 Edit::remove,
                 {},
                 "b",
                 "",
                 "{\n  \"a\": 1,\n  \"c\": 3\n}"},
        EditCase{"the last member takes the comma before it",
                 S,
                 "{\n  \"a\": 1,\n  \"b\": 2\n}",
                 Edit::remove,
                 {},
                 "b",
                 "",
                 "{\n  \"a\": 1\n}"},
        EditCase{"a comment on its line goes, one above stays",
                 R,
                 "{\n  // about b\n  \"b\": {\n    \"x\": 1\n  }, // b's\n  \"c\": 3\n}",
                 Edit::remove,
                 {},
                 "b",
                 "",
                 "{\n  // about b\n  \"c\": 3\n}"},
        EditCase{"the comment after the comma before stays",
                 R,
                 "{\n  \"a\": 1, // one\n  \"b\": 2\n}",
                 Edit::remove,
                 {},
                 "b",
                 "",
                 "{\n  \"a\": 1 // one\n}"},
        EditCase{"a trailing comma stays the style",
                 R,
                 "{\n  \"a\": 1,\n  \"b\": 2,\n}",
                 Edit::remove,
                 {},
                 "b",
                 "",
                 "{\n  \"a\": 1,\n}"},
        EditCase{"the only member leaves an empty object",
                 S,
                 "{\n  \"m\": {\n    \"x\": {\"y\": 1}\n  }\n}",
                 Edit::remove,
                 {"m"},
                 "x",
                 "",
                 "{\n  \"m\": {}\n}"},
        EditCase{"the only member leaves the comments",
                 R,
                 "{\n  // note\n  \"x\": 1\n}",
                 Edit::remove,
                 {},
                 "x",
                 "",
                 "{\n  // note\n}"},
        EditCase{"on one line the comma after goes",
                 S,
                 R"({"a": 1, "b": 2})",
                 Edit::remove,
                 {},
                 "a",
                 "",
                 R"({"b": 2})"},
        EditCase{"on one line the comma before goes",
                 S,
                 R"({"a": 1, "b": 2})",
                 Edit::remove,
                 {},
                 "b",
                 "",
                 R"({"a": 1})"},
        EditCase{"carriage returns go with the line",
                 S,
                 "{\r\n  \"a\": 1,\r\n  \"b\": 2\r\n}",
                 Edit::remove,
                 {},
                 "a",
                 "",
                 "{\r\n  \"b\": 2\r\n}"},
        EditCase{"relaxed forms around it stay",
                 R,
                 "{\n  mcp: {\n    'x': {type: 'local',},\n    y: .5,\n  },\n}",
                 Edit::remove,
                 {"mcp"},
                 "x",
                 "",
                 "{\n  mcp: {\n    y: .5,\n  },\n}"},
        EditCase{"a member missing its comma goes alone",
                 R,
                 "{\n  \"a\": 1\n  \"b\": 2\n}",
                 Edit::remove,
                 {},
                 "a",
                 "",
                 "{\n  \"b\": 2\n}"},
        EditCase{"a repeated key is refused",
                 R,
                 R"({"a": 1, "a": 2})",
                 Edit::remove,
                 {},
                 "a",
                 "",
                 std::nullopt},
        EditCase{
            "a missing key is refused", S, R"({"a": 1})", Edit::remove, {}, "b", "", std::nullopt}),
    testing::CaseName{});

TEST(JsoncDocument, AnEditThatTheReaderRefusesIsRefused) {
    // At the nesting limit a new object one level deeper no longer reads.
    std::string deep = "{\"a\":";
    // The text starts with one object and the loop opens two more; the closing piece adds the
    // innermost empty one. That makes four nested objects, exactly the limit of 4 given to
    // `strict`, so the text itself still opens.
    for (int i = 0; i < 2; ++i) {
        deep += "{\"a\":";
    }
    deep += "{}}}}";
    auto doc = JsoncDocument::open(deep, strict(4));
    ASSERT_TRUE(doc) << doc.error().to_string();
    // The three keys lead to the innermost object, which is at level four. The value `{"c":1}`
    // would be level five.
    const auto refused = doc->append_member({"a", "a", "a"}, "b", value_of(R"({"c":1})"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), edit_refused_text);
    EXPECT_EQ(doc->text(), deep);
    // The same path and key with a number add no level and succeed. This shows that the depth
    // caused the refusal above, and that the document can still be edited after it.
    EXPECT_TRUE(doc->append_member({"a", "a", "a"}, "b", value_of("1")));
}

// `JsoncValue::number` is given the digits as text, and a text that is not a plain number is
// turned down by the append. The document is relaxed on purpose: `0x10` is refused even where the
// reader takes hexadecimal numbers, and `1 2` would not be one value.
TEST(JsoncDocument, ANumberTheReaderWouldReadOtherwiseIsRefused) {
    auto doc = JsoncDocument::open("{}", relaxed());
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->append_member({}, "n", JsoncValue::number("0x10")));
    EXPECT_FALSE(doc->append_member({}, "n", JsoncValue::number("1 2")));
    // Uses the key of the two refused appends again. Had one of them left a member `n` behind,
    // this append would be refused as a member that is already there.
    EXPECT_TRUE(doc->append_member({}, "n", JsoncValue::number("16")));
    EXPECT_EQ(doc->value(), nlohmann::json({{"n", 16}}));
}

TEST(JsoncDocument, EditsFollowOneAnotherAndTheLastEditNamesItsSplices) {
    auto doc = JsoncDocument::open("{\n  \"a\": 1\n}\n", strict());
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->find_or_append_object({}, "mcpServers"));
    // The object found or appended by the call before is empty and on one line, `{}`; this append
    // opens it, so the closing brace moves to a line of its own.
    ASSERT_TRUE(doc->append_member({"mcpServers"}, "x", value_of(R"({"url":"https://x"})")));
    EXPECT_EQ(doc->text(), "{\n  \"a\": 1,\n  \"mcpServers\": {\n    \"x\": {\n"
                           "      \"url\": \"https://x\"\n    }\n  }\n}\n");
    // The offsets count in the text as it was just before this last edit, not in the text that was
    // opened, which has only 13 bytes. There `"mcpServers"` starts at 14 and its `{` is at 28, so
    // 29 lies between the two braces. Equal begin and end mean that nothing is replaced. The
    // inserted text ends with a line feed and two spaces, which put the closing brace below its
    // key.
    EXPECT_EQ(
        doc->last_edit(),
        (std::vector<Splice>{{29, 29, "\n    \"x\": {\n      \"url\": \"https://x\"\n    }\n  "}}));
    // Taking the members out in the reverse order gives back the opened text byte for byte: the
    // second removal also takes the comma that the first edit had put behind `1`.
    ASSERT_TRUE(doc->remove_member({"mcpServers"}, "x"));
    ASSERT_TRUE(doc->remove_member({}, "mcpServers"));
    EXPECT_EQ(doc->text(), "{\n  \"a\": 1\n}\n");
}

TEST(JsoncDocument, ACommentOnlyTextHasNoObjectToEdit) {
    auto doc = JsoncDocument::open("// nothing here\n", relaxed());
    ASSERT_TRUE(doc);
    // The text opens without an error, yet there is no value, which nlohmann marks as discarded.
    // It differs from the blank text in the table, which counts as an empty object and can take a
    // member.
    EXPECT_TRUE(doc->value().is_discarded());
    EXPECT_FALSE(doc->append_member({}, "a", value_of("1")));
    EXPECT_EQ(doc->text(), "// nothing here\n");
}

TEST(JsoncDocument, ATextTheReaderRefusesDoesNotOpen) {
    const auto doc = JsoncDocument::open("{\"a\": 1,}", strict());
    ASSERT_FALSE(doc);
    // `message` holds the bare reason; the position is not part of it. The same text opens in
    // relaxed mode, where a trailing comma is allowed.
    EXPECT_EQ(doc.error().message, "trailing comma");
}

// False does not mean that the object has members: the answer is also false for an array and for a
// path that leads nowhere. True therefore proves both that an object is there and that it has no
// members, even if it holds a comment.
TEST(JsoncObjectIsEmpty, CountsMembersNotComments) {
    const auto doc =
        JsoncDocument::open("{\"a\": {/* c */}, \"b\": {\"x\": 1}, \"c\": []}", relaxed());
    ASSERT_TRUE(doc);
    EXPECT_TRUE(jsonc_object_is_empty(*doc, {"a"}));
    EXPECT_FALSE(jsonc_object_is_empty(*doc, {"b"}));
    EXPECT_FALSE(jsonc_object_is_empty(*doc, {"c"})) << "an array is no object";
    EXPECT_FALSE(jsonc_object_is_empty(*doc, {"d"})) << "nor is a missing member";
}

TEST(JsoncDocument, TellsTheKindsAndKeysAlongAPathAsTheAgentsReadThem) {
    const auto doc = JsoncDocument::open(
        "{ mcp: 1, mcp: { servers: { b: {}, a: 2, b: [] } }, other: 'x' }", relaxed());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->kind_at({}), Kind::object);
    EXPECT_EQ(doc->kind_at({"mcp"}), Kind::object) << "the last of a repeated key";
    // The path has to go through the second `mcp`, since the first is a number and has no members.
    // At its end `b` is repeated too, first as an object and then as an array, and again the last
    // one counts.
    EXPECT_EQ(doc->kind_at({"mcp", "servers", "b"}), Kind::array);
    EXPECT_EQ(doc->kind_at({"other"}), Kind::string);
    // A path that already breaks at its first key gives no kind rather than an error.
    EXPECT_EQ(doc->kind_at({"missing", "x"}), std::nullopt);
    // The source has `b`, `a`, `b`; the repeated key is listed once.
    EXPECT_EQ(doc->keys_at({"mcp", "servers"}), (std::vector<std::string>{"a", "b"}));
    // A string has no keys, and the answer is an empty list. An empty list alone thus does not
    // tell an empty object from a value of another kind.
    EXPECT_EQ(doc->keys_at({"other"}), std::vector<std::string>{});
}

} // namespace
} // namespace zuv::json
