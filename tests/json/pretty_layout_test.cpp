// A value kept as its compact text, laid out pretty and read back: the layout is the pretty
// writer's at every depth, and only that exact layout is taken back (any other white space, a
// line end of another kind, a missing or extra indent, too deep a nesting is refused).

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/json.hpp"
#include "json/pretty_layout.hpp"

namespace zuv::json {
namespace {

using nlohmann::json;

// Values whose texts hold every kind of token, brackets, commas and colons inside strings, empty
// containers at every place, escapes and text beyond ASCII.
std::vector<json> sample_values() {
    return {
        json(nullptr),
        json(true),
        json(-12),
        json(18446744073709551615ULL),
        json(1.5e-7),
        json("a \"quoted\" {text}, [with]: brackets \\ \n\t\x01 ç 😀"),
        json::array(),
        json::object(),
        json::parse(R"([[],{},[[]],{"a":{}}])"),
        json::parse(R"({"agent":"codex","at":5000,"id":"r1","skills":[{"id":"k:a",)"
                    R"("installed_via":"otonom"}],"type":"install"})"),
        json::parse(R"({"":"","a,b":[1,2.5,null,false],"k:\"}":{"x":[{"y":[]}]},"z":"]"})"),
    };
}

TEST(PrettyLayout, IsThePrettyWritersLayoutAtEveryDepth) {
    for (const json& value : sample_values()) {
        const std::string compact = dump(value);
        // The value alone, and as an element three levels down.
        EXPECT_EQ(
            [&] {
                std::string out;
                append_pretty(out, compact, 0);
                return out;
            }(),
            dump(value, Style::pretty));
        const json wrapped = {{"outer", json::array({json::object({{"inner", value}})})}};
        std::string out;
        Writer writer(out, Style::pretty);
        writer.begin_object();
        writer.key("outer");
        writer.begin_array();
        writer.begin_object();
        writer.key("inner");
        writer.compact_value(compact);
        writer.end_object();
        writer.end_array();
        writer.end_object();
        EXPECT_EQ(out, dump(wrapped, Style::pretty)) << compact;
        std::string compact_out;
        Writer compact_writer(compact_out);
        compact_writer.compact_value(compact);
        EXPECT_EQ(compact_out, compact);
    }
}

TEST(PrettyLayout, ReadsBackTheCompactTextOfItsOwnLayout) {
    for (const json& value : sample_values()) {
        const std::string compact = dump(value);
        for (const std::size_t depth : {0U, 1U, 4U}) {
            std::string pretty = "prefix ";
            append_pretty(pretty, compact, depth);
            pretty += ",rest";
            std::string back;
            const auto end = pretty_form_end(pretty, 7, depth, 128, back);
            ASSERT_TRUE(end) << compact << " at depth " << depth;
            EXPECT_EQ(back, compact);
            EXPECT_EQ(pretty.substr(*end), ",rest");
        }
    }
}

TEST(PrettyLayout, RefusesEveryOtherLayout) {
    const std::string good = "{\n    \"a\": [\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n  }";
    std::string back;
    ASSERT_TRUE(pretty_form_end(good, 0, 1, 128, back));
    EXPECT_EQ(back, R"({"a":[1,{}],"b":"x"})");
    const std::vector<std::string> others = {
        R"({"a":[1,{}],"b":"x"})",                                             // compact
        "{\n    \"a\":[\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n  }",   // no space after ":"
        "{\n    \"a\":  [\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n  }", // two spaces
        "{\n     \"a\": [\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n  }", // indent too deep
        "{\n   \"a\": [\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n  }",   // indent too short
        "{\r\n    \"a\": [\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n  }", // CRLF
        "{\n\t\"a\": [\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n  }",     // a tab
        "{\n    \"a\": [\n      1 ,\n      {}\n    ],\n    \"b\": \"x\"\n  }",  // space before ","
        "{\n    \"a\": [\n      1,\n      {\n      }\n    ],\n    \"b\": \"x\"\n  }", // {} opened
        "{\n    \"a\": [\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n}",  // closing indent
        "{\n    \"a\": [\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n  ", // unclosed
        "{\n    \"a\": [\n      1,\n      {}\n    ],\n    \"b\": \"x",       // inside a string
        "{\n    a: [\n      1,\n      {}\n    ],\n    \"b\": \"x\"\n  }",    // key no string
    };
    for (const std::string& text : others) {
        std::string partial;
        EXPECT_FALSE(pretty_form_end(text, 0, 1, 128, partial)) << text;
    }
}

TEST(PrettyLayout, RefusesNestingBeyondItsLimit) {
    const json value = json::parse("[[[[1]]]]");
    std::string pretty;
    append_pretty(pretty, dump(value), 0);
    std::string back;
    EXPECT_TRUE(pretty_form_end(pretty, 0, 0, 4, back));
    back.clear();
    EXPECT_FALSE(pretty_form_end(pretty, 0, 0, 3, back));
    // Far deeper than any stack could follow.
    const std::string deep = std::string(200'000, '[');
    back.clear();
    EXPECT_FALSE(pretty_form_end(deep, 0, 0, 128, back));
}

TEST(WrittenMembers, AreEachTopLevelKeyAndTheTextOfItsValue) {
    struct Case {
        std::string compact;
        std::vector<std::pair<std::string, std::string>> members;
    };
    const std::vector<Case> cases = {
        {R"({})", {}},
        {R"({"a":1})", {{"a", "1"}}},
        {R"({"a":{"b":[1,{"c":"}],"}]},"d":"x\"y,}","e":[],"f":null})",
         {{"a", R"({"b":[1,{"c":"}],"}]})"}, {"d", R"("x\"y,}")"}, {"e", "[]"}, {"f", "null"}}},
        {R"({"k\"ey":-1.5e-7,"z":true})", {{R"(k\"ey)", "-1.5e-7"}, {"z", "true"}}},
        {R"([{"a":1}])", {}},
        {R"("{\"a\":1}")", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> seen;
        for_each_written_member(c.compact, [&](std::string_view key, std::string_view value) {
            seen.emplace_back(key, value);
        });
        EXPECT_EQ(seen, c.members) << c.compact;
    }
}

} // namespace
} // namespace zuv::json
