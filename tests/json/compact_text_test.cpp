// Compact text (no white space between tokens) and the words null, true and false take quicker
// paths through the reader than spaced text: both must read alike, fail with the same messages
// at the same places, and records must find their fields whatever the order of the members.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/case_name.hpp"
#include "json/json.hpp"
#include "support/sample_records.hpp"

namespace zuv::json {
namespace {

// The value read from `text`, dumped, or the failure as Error::to_string() writes it.
std::string outcome(const std::string& text, ParseOptions options = strict(127)) {
    const auto value = parse_value(text, options);
    return value ? value->dump() : "error: " + value.error().to_string();
}

struct CompactCase {
    const char* name;
    std::string text;
    std::string expected; // outcome(text)
};

class CompactText : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactText, ReadsOrFailsAtTheRightPlace) {
    EXPECT_EQ(outcome(GetParam().text), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompactText,
    ::testing::Values(
        CompactCase{"members", R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
                    R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})"},
        CompactCase{"space before the colon", R"({"a" :1,"b"	:2})", R"({"a":1,"b":2})"},
        CompactCase{"space around the comma", "{\"a\":1 ,\"b\":2,\n\"c\":3}",
                    R"({"a":1,"b":2,"c":3})"},
        CompactCase{"key at the end of the text", R"({"a")",
                    "error: EOF while parsing an object at line 1 column 4"},
        CompactCase{"comma at the end of the text", R"({"a":1,)",
                    "error: EOF while parsing a value at line 1 column 7"},
        CompactCase{"quote at the end of the text", R"({"a":1,")",
                    "error: EOF while parsing a string at line 1 column 8"},
        CompactCase{"no colon after the key", R"({"a"1})",
                    "error: expected `:` at line 1 column 5"},
        CompactCase{"object instead of the colon", R"({"a",)",
                    "error: expected `:` at line 1 column 5"},
        CompactCase{"repeated key after a comma", R"({"a":1,"b":2,"b":3})",
                    "error: duplicate field `b` at line 1 column 16"},
        CompactCase{"bad escape in a key", R"({"a\q":1})",
                    "error: invalid escape at line 1 column 5"},
        CompactCase{"control byte in a key", "{\"a\x01\":1}",
                    "error: control character (\\u0000-\\u001F) found while parsing a string at "
                    "line 1 column 4"},
        CompactCase{"two commas between members", R"({"a":1,,"b":2})",
                    "error: key must be a string at line 1 column 8"},
        CompactCase{"comma first in an object", R"({,"a":1})",
                    "error: key must be a string at line 1 column 2"},
        CompactCase{"elements", R"([1,"x",[],{},[null]])", R"([1,"x",[],{},[null]])"},
        CompactCase{"comma at the end of a list", "[1,",
                    "error: EOF while parsing a value at line 1 column 3"},
        CompactCase{"two commas between elements", "[1,,2]",
                    "error: expected value at line 1 column 4"},
        CompactCase{"comma first in a list", "[,1]", "error: expected value at line 1 column 2"},
        CompactCase{"slash after a comma", "[1,/]", "error: expected value at line 1 column 4"},
        CompactCase{"closing brace after a comma", "[1,}]",
                    "error: expected value at line 1 column 4"},
        CompactCase{"one element at the end of the text", "[1",
                    "error: EOF while parsing a list at line 1 column 2"},
        CompactCase{"words in a list", "[null,true,false]", "[null,true,false]"},
        CompactCase{"word cut by the end of the text", "[nul",
                    "error: EOF while parsing a value at line 1 column 4"},
        CompactCase{"false cut by the end of the text", "fals",
                    "error: EOF while parsing a value at line 1 column 4"},
        CompactCase{"wrong last letter", "[nulL]", "error: expected ident at line 1 column 5"},
        CompactCase{"wrong second letter of false", "[fxlse]",
                    "error: expected ident at line 1 column 3"},
        CompactCase{"wrong last letter of false", "falsE",
                    "error: expected ident at line 1 column 5"},
        CompactCase{"word and more letters", "truex",
                    "error: trailing characters at line 1 column 5"},
        CompactCase{"word right before the end of a member", R"({"a":false})", R"({"a":false})"}),
    testing::CaseName());

// The same documents with white space (and, relaxed, comments) at every gap between tokens read
// to the same value: the quick paths and the general ones agree.
TEST(CompactText, SpacedFormsReadAsTheCompactOne) {
    const std::vector<std::string> documents = {
        R"({"a":1,"b":[true,false,null],"c":{"d":"e","f":[]}})",
        R"([{"k":"v"},[1,2,[3]],"s",null,{}])",
        R"({"":{"":[""]}})",
    };
    for (const std::string& compact : documents) {
        const std::string expected = outcome(compact);
        ASSERT_EQ(expected.rfind("error", 0), std::string::npos) << compact;
        for (const std::string_view gap : {" ", "\n", "\t\r ", "/* c */"}) {
            const ParseOptions options = gap[0] == '/' ? relaxed(127) : strict(127);
            // The gap after each structural byte, one at a time and everywhere at once.
            std::string everywhere;
            for (std::size_t at = 0; at < compact.size(); ++at) {
                everywhere += compact[at];
                if (std::string_view("{}[],:").find(compact[at]) == std::string_view::npos)
                    continue;
                everywhere += gap;
                const std::string once =
                    compact.substr(0, at + 1) + std::string(gap) + compact.substr(at + 1);
                EXPECT_EQ(outcome(once, options), expected) << once;
            }
            EXPECT_EQ(outcome(everywhere, options), expected) << everywhere;
        }
    }
}

// The relaxed rules after a comma and between members still hold on the compact path.
TEST(CompactText, RelaxedCommasStillRead) {
    EXPECT_EQ(outcome(R"({"a":1,})", relaxed()), R"({"a":1})");
    EXPECT_EQ(outcome("[1,]", relaxed()), "[1]");
    EXPECT_EQ(outcome(R"({"a":1"b":2})", relaxed()), R"({"a":1,"b":2})");
    EXPECT_EQ(outcome("[1,//c\n2]", relaxed()), "[1,2]");
    EXPECT_EQ(outcome(R"({"a":1,'b':2,c:3})", relaxed()), R"({"a":1,"b":2,"c":3})");
}

// The comma each step consumed, and the key's span, on compact and spaced text.
TEST(CompactText, StepsTellTheirCommaAndKey) {
    for (const std::string& text :
         {std::string(R"({"ab":1,"c":[2,3]})"), std::string(R"({ "ab" : 1 , "c" : [ 2 , 3 ] })")}) {
        Reader reader(text);
        std::vector<std::optional<std::size_t>> commas;
        std::vector<std::string> keys;
        ASSERT_TRUE(reader.read_members([&](std::string_view key) {
            commas.push_back(reader.last_comma());
            const Span span = reader.last_key_span();
            keys.push_back(text.substr(span.begin, span.end - span.begin));
            if (key != "c")
                return reader.skip_value();
            return reader.read_elements([&] {
                commas.push_back(reader.last_comma());
                return reader.skip_value();
            });
        })) << reader.error().to_string();
        EXPECT_EQ(keys, (std::vector<std::string>{"\"ab\"", "\"c\""})) << text;
        ASSERT_EQ(commas.size(), 4U) << text;
        EXPECT_FALSE(commas[0]) << text;
        ASSERT_TRUE(commas[1] && commas[3]) << text;
        EXPECT_EQ(text[*commas[1]], ',') << text;
        EXPECT_LT(*commas[1], text.find("\"c\"")) << text;
        EXPECT_FALSE(commas[2]) << text;
        EXPECT_EQ(text[*commas[3]], ',') << text;
        EXPECT_LT(*commas[3], text.find('3')) << text;
    }
}

// A record finds every field whatever the order of its members: declaration order, reversed,
// shuffled, with unknown members between, and a repeated one is refused wherever it stands.
TEST(CompactText, RecordsReadTheirMembersInAnyOrder) {
    const std::vector<std::string> members = {
        R"("id":"a")",        R"("name":"n")",       R"("description":"d")",
        R"("type":"skill")",  R"("author":"x")",     R"("repo":"o/r")",
        R"("source":"s")",    R"("tags":["t","u"])", R"("install":{"kind":"skill"})",
        R"("featured":true)", R"("license":"MIT")",  R"("category":"c")",
        R"("stars":7)",
    };
    const auto joined = [](const std::vector<std::string>& parts) {
        std::string text = "{";
        for (const std::string& part : parts)
            text += (text.size() > 1 ? "," : "") + part;
        return text + "}";
    };
    const auto expected = read<sample::Item>(joined(members));
    ASSERT_TRUE(expected) << expected.error().to_string();
    EXPECT_EQ(expected->stars, 7U);
    EXPECT_EQ(expected->tags, (std::vector<std::string>{"t", "u"}));

    std::vector<std::vector<std::string>> orders = {
        std::vector<std::string>(members.rbegin(), members.rend()),
        members,
        members,
    };
    // Every third member moved to the front; an unknown member before each known one.
    std::vector<std::string>& moved = orders[1];
    for (std::size_t i = 0; i < moved.size(); i += 3)
        std::rotate(moved.begin(), moved.begin() + static_cast<std::ptrdiff_t>(i),
                    moved.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    std::vector<std::string> with_unknown;
    for (const std::string& member : orders[2]) {
        with_unknown.push_back(R"("other":[1,{"id":2}])");
        with_unknown.push_back(member);
    }
    orders[2] = with_unknown;
    for (const auto& order : orders) {
        const auto item = read<sample::Item>(joined(order));
        ASSERT_TRUE(item) << joined(order) << ": " << item.error().to_string();
        EXPECT_EQ(*item, *expected) << joined(order);
    }

    // Each member repeated right after itself, and again at the end.
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string key = members[i].substr(1, members[i].find('"', 1) - 1);
        for (const bool at_end : {false, true}) {
            std::vector<std::string> order = members;
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(at_end ? order.size() : i + 1),
                         members[i]);
            const auto item = read<sample::Item>(joined(order));
            ASSERT_FALSE(item) << joined(order);
            EXPECT_EQ(item.error().message, "duplicate field `" + key + "`") << joined(order);
        }
    }
}

} // namespace
} // namespace zuv::json
