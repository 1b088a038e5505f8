// Documents keep the byte span of every value and member, for layout-keeping edits.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/case_name.hpp"
#include "json/json.hpp"

namespace zuv::json {
namespace {

// Needs the relaxed rules: it has a comment, a bare key, a single-quoted key and trailing commas
// at two depths.
const std::string config = "{\n"
                           "  // servers\n"
                           "  \"$schema\": \"https://opencode.ai/config.json\",\n"
                           "  mcp: {\n"
                           "    \"servers\": { 'a': {\"type\": \"remote\"}, },\n"
                           "  },\n"
                           "}\n";

TEST(DocumentSpans, MembersAndValuesCoverTheirText) {
    const auto doc = parse_document(config, relaxed());
    ASSERT_TRUE(doc) << doc.error().to_string();
    const Node& root = *doc->root;
    // The root's span ends with its closing brace, so only the final newline of the text is left
    // out.
    EXPECT_EQ(root.span.of(config), config.substr(0, config.size() - 1));
    ASSERT_EQ(root.members.size(), 2u);

    const Member& schema = root.members[0];
    EXPECT_EQ(schema.key, "$schema");
    EXPECT_EQ(schema.key_span.of(config), "\"$schema\"");
    EXPECT_EQ(schema.value.span.of(config), "\"https://opencode.ai/config.json\"");
    EXPECT_EQ(schema.span.of(config), "\"$schema\": \"https://opencode.ai/config.json\"");
    ASSERT_TRUE(schema.comma);
    EXPECT_EQ(config[*schema.comma], ',');
    // Spans are half-open and a member's runs from its key to the end of its value. The comma is
    // therefore outside it, here exactly at span.end because nothing stands between.
    EXPECT_EQ(*schema.comma, schema.span.end);

    const Member* mcp = root.find("mcp");
    ASSERT_NE(mcp, nullptr);
    EXPECT_EQ(mcp->key_span.of(config), "mcp");
    EXPECT_EQ(mcp->value.span.of(config).front(), '{');
    EXPECT_EQ(mcp->value.span.of(config).back(), '}');
    ASSERT_TRUE(mcp->comma); // the trailing comma before the root's "}"

    const Member* servers = mcp->value.find("servers");
    ASSERT_NE(servers, nullptr);
    // A container's span keeps everything between its brackets as written, the trailing comma and
    // inner spaces included.
    EXPECT_EQ(servers->value.span.of(config), "{ 'a': {\"type\": \"remote\"}, }");
    const Member& a = servers->value.members.at(0);
    EXPECT_EQ(a.key_span.of(config), "'a'");
    EXPECT_EQ(a.span.of(config), "'a': {\"type\": \"remote\"}");
    EXPECT_EQ(a.value.find("type")->value.string, "remote");
    EXPECT_EQ(a.value.find("type")->value.span.of(config), "\"remote\"");
}

TEST(DocumentSpans, SplicingAtASpanKeepsTheRest) {
    // Removing a member with its comma, as an editor would.
    const std::string text = "{\n  \"a\": 1, // one\n  \"b\": 2\n}";
    const auto doc = parse_document(text, relaxed());
    ASSERT_TRUE(doc);
    const Member& a = doc->root->members[0];
    std::string edited = text;
    // The member starts at offset 4 and its comma is at 10, so 10 + 1 - 4 = 7 bytes go. The two
    // spaces of indent and the one after the comma stay, which makes the three before "// one".
    edited.erase(a.span.begin, *a.comma + 1 - a.span.begin);
    EXPECT_EQ(edited, "{\n   // one\n  \"b\": 2\n}");
    EXPECT_EQ(dump(*parse_value(edited, relaxed())), R"({"b":2})");
}

TEST(DocumentSpans, ArraysAndScalars) {
    const std::string text = R"([1, "two", [true, null], {"x": -0.5}])";
    const auto doc = parse_document(text);
    ASSERT_TRUE(doc);
    const auto& e = doc->root->elements;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].span.of(text), "1");
    EXPECT_EQ(e[1].span.of(text), "\"two\"");
    EXPECT_EQ(e[2].span.of(text), "[true, null]");
    EXPECT_EQ(e[2].elements[1].kind, Kind::null);
    // A number's literal is its source text, so an edit can write it back unchanged.
    EXPECT_EQ(e[3].members[0].value.literal, "-0.5");
    EXPECT_EQ(to_nlohmann(*doc->root), nlohmann::json::parse(text));
}

TEST(DocumentSpans, StrictDocumentsRefuseRepeatedKeys) {
    // Columns count from 1 and point at the closing quote of the repeated key: the second "a"
    // takes columns 8 to 10.
    EXPECT_EQ(parse_document(R"({"a":1,"a":2})").error().to_string(),
              "duplicate field `a` at line 1 column 10");
    const auto relaxed_doc = parse_document(R"({"a":1,"a":2})", relaxed());
    ASSERT_TRUE(relaxed_doc);
    // A relaxed document keeps both members, each with its own span, while find() answers with the
    // last one. Code that edits by key has to allow for the earlier member still being in the
    // text.
    EXPECT_EQ(relaxed_doc->root->members.size(), 2u);
    EXPECT_EQ(relaxed_doc->root->find("a")->value.number.unsigned_value, 2u);
}

TEST(ParseValue, ARepeatedKeyIsRefusedByTheStrictModeUnlessTheLastIsKept) {
    const std::string text = R"({"a":1,"b":{"c":1,"c":[2]},"a":3})";
    // The inner "c" is reported because its repeat ends at column 21, before the reader gets to
    // the second "a".
    EXPECT_EQ(parse_value(text).error().to_string(), "duplicate field `c` at line 1 column 21");
    EXPECT_EQ(parse_value(text, strict(), RepeatedKeys::refuse).error().to_string(),
              "duplicate field `c` at line 1 column 21");
    const auto kept = parse_value(text, strict(), RepeatedKeys::keep_last);
    ASSERT_TRUE(kept) << kept.error().to_string();
    // Keeping the last applies at each depth: "c" goes from 1 to [2] inside "b", and "a" from 1 to
    // 3 in the root.
    EXPECT_EQ(dump(*kept), R"({"a":3,"b":{"c":[2]}})");
    // Keeping the last says nothing about the grammar: strict mode still refuses a comment.
    EXPECT_FALSE(parse_value(R"({"a":1} // x)", strict(), RepeatedKeys::keep_last));
}

// A generic value's object is built the same whatever order its keys come in: in the written
// (sorted) order, against it, or mixed, with keys that are prefixes of one another, bytes above
// ASCII, the empty key and escaped keys. nlohmann's own parser is the reference; where a key
// repeats it keeps the last, as keep_last does.
struct KeyOrderCase {
    const char* name;
    std::string text;
    std::string refused; // strict mode's error, or empty where no key repeats
};

class KeyOrder : public ::testing::TestWithParam<KeyOrderCase> {};

// Reads each text three ways: strict with the last key kept, relaxed, and plain strict. The first
// two must equal the reference even where a key repeats; the third must equal it or fail with the
// case's error.
TEST_P(KeyOrder, BuildsTheObjectAReferenceParserBuilds) {
    const auto& c = GetParam();
    const nlohmann::json reference = nlohmann::json::parse(c.text);
    const auto kept = parse_value(c.text, strict(), RepeatedKeys::keep_last);
    ASSERT_TRUE(kept) << kept.error().to_string();
    EXPECT_EQ(*kept, reference);
    // nlohmann's == takes 1 and 1.0 as equal, so the written texts are compared too.
    EXPECT_EQ(dump(*kept), dump(reference));
    const auto loose = parse_value(c.text, relaxed());
    ASSERT_TRUE(loose) << loose.error().to_string();
    EXPECT_EQ(*loose, reference);
    const auto strict_value = parse_value(c.text);
    if (c.refused.empty()) {
        ASSERT_TRUE(strict_value) << strict_value.error().to_string();
        EXPECT_EQ(*strict_value, reference);
    } else {
        ASSERT_FALSE(strict_value);
        EXPECT_EQ(strict_value.error().to_string(), c.refused);
    }
}

// Refused columns again mark the closing quote of the repeat. In the escaped case the key opens at
// column 14, its six-byte escape fills 15 to 20 and the quote is at 21: columns count source
// bytes, while the message names the decoded key. The keys above ASCII decode to UTF-8 bytes that
// sort after "z" and "~" only when compared as unsigned.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyOrder,
    ::testing::Values(
        KeyOrderCase{"sorted", R"({"a":1,"b":2,"c":3})", ""},
        KeyOrderCase{"reversed", R"({"c":1,"b":2,"a":3})", ""},
        KeyOrderCase{"mixed", R"({"b":1,"a":2,"d":3,"c":4})", ""},
        KeyOrderCase{"longer prefixes after", R"({"a":1,"ab":2,"abc":3,"b":4})", ""},
        KeyOrderCase{"longer prefixes before", R"({"abc":1,"ab":2,"a":3})", ""},
        KeyOrderCase{"bytes above ASCII", R"({"z":1,"\u00e9":2,"~":3,"\u00ff":4})", ""},
        KeyOrderCase{"empty key first", R"({"":1,"a":2})", ""},
        KeyOrderCase{"empty key last", R"({"a":1,"":2})", ""},
        KeyOrderCase{"escaped key", R"({"b":1,"\u0061":2,"a\"b":3})", ""},
        KeyOrderCase{"nested", R"({"m":{"y":1,"x":[{"k":1,"j":2}]},"a":{"p":"q"}})", ""},
        KeyOrderCase{"repeated last key", R"({"a":1,"a":2})",
                     "duplicate field `a` at line 1 column 10"},
        KeyOrderCase{"repeated earlier key", R"({"a":1,"b":2,"a":3})",
                     "duplicate field `a` at line 1 column 16"},
        KeyOrderCase{"repeated after a later key", R"({"b":1,"c":2,"b":[3],"a":4})",
                     "duplicate field `b` at line 1 column 16"},
        KeyOrderCase{"repeated escaped key", R"({"a":1,"b":2,"\u0061":{}})",
                     "duplicate field `a` at line 1 column 21"}),
    testing::CaseName());

TEST(DocumentSpans, CommentsAreListedInOrderAndSlashesInStringsAreNone) {
    // Each delimiter also appears where it must not count: a double quote inside a single-quoted
    // key and inside a comment, and slashes inside a string and a key. Mistaking any of them would
    // shift where the later tokens begin.
    const std::string text = "/* head */ {'\"': \"//\", mcp: {'/*': 1} // tail\n, /*\"*/}//";
    const auto doc = parse_document(text, relaxed());
    ASSERT_TRUE(doc) << doc.error().to_string();
    std::vector<std::string> comments;
    for (const Span& comment : doc->comments) {
        comments.emplace_back(comment.of(text));
    }
    // A line comment's span stops before its newline, and one that opens at the very end of the
    // text is still listed, as a bare "//".
    EXPECT_EQ(comments, (std::vector<std::string>{"/* head */", "// tail", "/*\"*/", "//"}));
    const auto without = parse_document(R"({"url": 'http://h//p/*x*/'})", relaxed());
    ASSERT_TRUE(without);
    EXPECT_TRUE(without->comments.empty());
    const auto only_comments = parse_document("// a\n/* b */", relaxed());
    ASSERT_TRUE(only_comments);
    // Text holding only comments parses without an error but has no root, so relaxed callers must
    // test root before they dereference it.
    EXPECT_FALSE(only_comments->root);
    EXPECT_EQ(only_comments->comments.size(), 2u);
}

TEST(RelaxedReaderComments, AreNotedOnceWhenTheReaderGoesBack) {
    const std::string text = "/* a */ [1, /* b */ 2]";
    Reader reader(text, relaxed());
    const Reader::Mark start = reader.mark();
    Kind kind;
    // To tell the kind of the value, peek has to pass the leading comment. After the rewind
    // skip_value passes it a second time, yet the list must still hold two comments, not three.
    ASSERT_TRUE(reader.peek(kind));
    reader.rewind(start);
    ASSERT_TRUE(reader.skip_value() && reader.finish());
    ASSERT_EQ(reader.comments().size(), 2u);
    EXPECT_EQ(reader.comments()[0].of(text), "/* a */");
    EXPECT_EQ(reader.comments()[1].of(text), "/* b */");
}

} // namespace
} // namespace zuv::json
