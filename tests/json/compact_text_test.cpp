// Compact text (no white space between tokens) and the words null, true and false take quicker
// paths through the reader than spaced text: both must read alike, fail with the same messages
// at the same places, and records must find their fields whatever the order of the members.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/case_name.hpp"
#include "json/json.hpp"
#include "json/record.hpp"
#include "support/sample_records.hpp"

// Keys of every length the compact key comparison takes in its own way: with the quotes and
// the colon, three bytes, four to seven, eight, and past eight and sixteen.
struct KeyLengths {
    std::string empty, a, abcd, abcde, abcdefghi, abcdefghijklm, abcdefghijklmnopq;
    bool operator==(const KeyLengths&) const = default;
};
constexpr auto json_schema(zuv::json::tag<KeyLengths>) {
    using namespace zuv::json;
    return record<KeyLengths>("KeyLengths", required("", &KeyLengths::empty),
                              required("a", &KeyLengths::a), required("abcd", &KeyLengths::abcd),
                              required("abcde", &KeyLengths::abcde),
                              required("abcdefghi", &KeyLengths::abcdefghi),
                              required("abcdefghijklm", &KeyLengths::abcdefghijklm),
                              required("abcdefghijklmnopq", &KeyLengths::abcdefghijklmnopq));
}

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

// A list or object closed right after its last value (or its opening bracket) leaves its depth
// and its comma behind: a long run of closed containers never reaches the nesting limit.
TEST(CompactText, ClosedContainersLeaveTheirDepth) {
    std::string text = "[";
    for (int i = 0; i < 300; ++i)
        text += i % 2 == 0 ? R"([1],{"a":{}},)" : R"([],{},)";
    text += "[[]]]";
    EXPECT_EQ(outcome(text, strict(3)), nlohmann::json::parse(text).dump());
    EXPECT_EQ(outcome("[[[]]]", strict(2)), "error: recursion limit exceeded at line 1 column 3");

    Reader reader(R"([[1],2])");
    ASSERT_TRUE(reader.begin_array());
    ASSERT_EQ(reader.next_element(), Step::item);
    ASSERT_TRUE(reader.skip_value());
    ASSERT_EQ(reader.next_element(), Step::item);
    EXPECT_EQ(reader.last_comma(), 4U);
    ASSERT_TRUE(reader.skip_value());
    EXPECT_EQ(reader.next_element(), Step::end);
    EXPECT_EQ(reader.last_comma(), std::nullopt);
    EXPECT_EQ(reader.depth(), 0U);
    EXPECT_TRUE(reader.finish());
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

// A record tries the key it expects next by comparing the text's bytes with the key's compact
// form in place. Any member whose key differs by one byte, runs on, stops short, is written with
// an escape or has white space before its colon must read as the general path reads it: the
// same record or the same failure. The spaced text (a space after each brace and comma) takes
// the general path throughout.
TEST(CompactText, RecordsTellTheirExpectedKeysByEveryByte) {
    const std::vector<std::string> keys = {
        "", "a", "abcd", "abcde", "abcdefghi", "abcdefghijklm", "abcdefghijklmnopq"};
    // The outcome of a record written from (key, rest of member) pairs, compact or spaced.
    const auto outcome_of = [](const std::vector<std::pair<std::string, std::string>>& members,
                               bool spaced) {
        std::string text = spaced ? "{ " : "{";
        for (std::size_t i = 0; i < members.size(); ++i)
            text += (i == 0 ? "" : spaced ? ", " : ",") + members[i].first + members[i].second;
        text += "}";
        const auto read_back = read<KeyLengths>(text);
        return read_back ? dump(*read_back) : "error: " + read_back.error().message;
    };
    std::vector<std::pair<std::string, std::string>> members;
    for (const std::string& key : keys)
        members.emplace_back("\"" + key + "\"", ":\"v" + key + "\"");
    const std::string whole = outcome_of(members, false);
    ASSERT_EQ(whole.rfind("error", 0), std::string::npos) << whole;
    EXPECT_EQ(whole, outcome_of(members, true));

    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        std::vector<std::string> variants = {
            "\"" + key + "x\"",       // runs on
            "\"x" + key + "\"",       // a byte before it
            "\"" + key + "\" ",       // space before the colon
            "\"" + key + "\"\t",      // tab before the colon
            "\"" + key + "\\u0041\"", // an escape after it
        };
        if (!key.empty()) {
            variants.push_back("\"" + key.substr(0, key.size() - 1) + "\""); // stops short
            // An escaped first letter: the same key, read by the general path.
            variants.push_back("\"\\u0061" + key.substr(1) + "\"");
            for (std::size_t at = 0; at < key.size(); ++at) {
                for (const char other : {'A', 'z', '"', '\0'}) {
                    std::string changed = key;
                    changed[at] = other;
                    if (other == '"')
                        changed.insert(at, "\\"); // an escaped quote in its place
                    if (other == '\0')
                        changed.replace(at, 1, "\\u0000");
                    variants.push_back("\"" + changed + "\"");
                }
            }
        }
        for (const std::string& variant : variants) {
            std::vector<std::pair<std::string, std::string>> changed = members;
            changed[i].first = variant;
            EXPECT_EQ(outcome_of(changed, false), outcome_of(changed, true))
                << "key " << i << " written " << variant;
            // The same member once more right after the expected one: a repeat either way.
            std::vector<std::pair<std::string, std::string>> repeated = members;
            repeated.insert(repeated.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            {variant, members[i].second});
            EXPECT_EQ(outcome_of(repeated, false), outcome_of(repeated, true))
                << "key " << i << " repeated as " << variant;
        }
    }
}

// Where a record's compact member fails, the failure is placed as the general path places it.
TEST(CompactText, ExpectedKeysFailAtTheirPlace) {
    const auto failure_of = [](const std::string& text) {
        const auto read_back = read<KeyLengths>(text);
        return read_back ? std::string("read") : read_back.error().to_string();
    };
    const std::string start = R"({"":"","a":"","abcd":"",)";
    EXPECT_EQ(failure_of(start + R"("abcd":"")"), "duplicate field `abcd` at line 1 column 30");
    // Read out of order, "a" is expected again after "": its repeat is taken by the comparison.
    EXPECT_EQ(failure_of(R"({"a":"","":"","a":""})"), "duplicate field `a` at line 1 column 17");
    EXPECT_EQ(failure_of(start + R"("abcde":1)"),
              "invalid type: integer `1`, expected a string at line 1 column 33");
    EXPECT_EQ(failure_of(start + R"("abcde":)"), "EOF while parsing a value at line 1 column 32");
    EXPECT_EQ(failure_of(start + R"("abcde")"), "EOF while parsing an object at line 1 column 31");
    EXPECT_EQ(failure_of(start + R"("abcd)"), "EOF while parsing a string at line 1 column 29");
    EXPECT_EQ(failure_of(start + R"("abcde":"",)"),
              "EOF while parsing a value at line 1 column 35");
    EXPECT_EQ(failure_of(start + "}"), "trailing comma at line 1 column 25");
    EXPECT_EQ(failure_of(R"({"":"","a":"","abcd":""})"),
              "missing field `abcde` at line 1 column 23");
    EXPECT_EQ(failure_of(start + R"("abcdefghi":"")" + "}"),
              "missing field `abcde` at line 1 column 38");
}

// A member taken by its expected key tells the same comma and key span as next_member does.
TEST(CompactText, ExpectedKeysTellTheirCommaAndKey) {
    const std::string text = R"({"ab":1,"c":[2,3],"ab":4})";
    constexpr std::array<char, 5> ab = {'"', 'a', 'b', '"', ':'};
    constexpr std::array<char, 4> c = {'"', 'c', '"', ':'};
    Reader general(text);
    Reader named(text);
    ASSERT_TRUE(general.begin_object());
    ASSERT_TRUE(named.begin_object());
    // The second "ab" is not what `c` expects: nothing is consumed and next_member reads it.
    const std::vector<bool> expected_matches = {true, true, false};
    const std::vector<bool> tried_c = {false, true, true};
    for (std::size_t i = 0; i < expected_matches.size(); ++i) {
        std::string_view key;
        ASSERT_EQ(general.next_member(key), Step::item);
        const std::size_t before = named.offset();
        const bool matched = tried_c[i] ? named.next_member_named(c) : named.next_member_named(ab);
        EXPECT_EQ(matched, expected_matches[i]) << i;
        if (!matched) {
            EXPECT_EQ(named.offset(), before) << i;
            std::string_view named_key;
            ASSERT_EQ(named.next_member(named_key), Step::item);
            EXPECT_EQ(named_key, key) << i;
        }
        EXPECT_EQ(named.offset(), general.offset()) << i;
        EXPECT_EQ(named.last_key_span(), general.last_key_span()) << i;
        EXPECT_EQ(named.last_comma(), general.last_comma()) << i;
        ASSERT_TRUE(general.skip_value());
        ASSERT_TRUE(named.skip_value());
    }
    std::string_view key;
    EXPECT_EQ(named.next_member(key), Step::end);
    EXPECT_FALSE(named.next_member_named(ab)); // past the object: nothing to take
    EXPECT_TRUE(named.finish());
}

} // namespace
} // namespace zuv::json
