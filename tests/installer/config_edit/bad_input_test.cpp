// Odd texts that the agents read: each edit either gives exactly the intended change of what
// the agent reads, or is refused and leaves the text as it was. Never a changed meaning, never
// a partial text.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/config_edit/json_config.hpp"
#include "installer/config_edit/toml_document.hpp"
#include "installer/config_edit/toml_json_view.hpp"
#include "json/case_name.hpp"
#include "json/document.hpp"
#include "json/edit/edit_refusal.hpp"
#include "json/equal.hpp"

namespace zuv::installer {
namespace {

using agents::AgentFormat;

// The case texts below spell this name out, some with quotes or escapes, so the constant and the
// texts have to change together.
const std::string server_name = "zuv-00ff00ff00ff00ff";

// The edit was refused with the refusal text and the document still holds the text it had.
template <class Document>
::testing::AssertionResult refused_unchanged(const std::expected<void, std::string>& result,
                                             const Document& doc, const std::string& text) {
    if (result) {
        return ::testing::AssertionFailure() << "made: " << doc.text();
    }
    // Both halves count: the right refusal with a half-changed text fails, and so does an
    // untouched text with some other error.
    if (result.error() != json::edit_refused_text || doc.text() != text) {
        return ::testing::AssertionFailure() << result.error() << "\n" << doc.text();
    }
    return ::testing::AssertionSuccess();
}

// Reads a text the way its format allows: opencode files with the relaxed rules, the others as
// strict JSON. A text that does not parse records a failure and yields null, so the caller can
// still run its comparison.
nlohmann::json json_view(AgentFormat format, const std::string& text) {
    const auto value =
        json::parse_value(text, format == AgentFormat::opencode ? json::relaxed() : json::strict());
    EXPECT_TRUE(value) << text;
    return value ? *value : nlohmann::json();
}

// Turns TOML into JSON so that one comparison serves both formats. toml::parse throws on a broken
// text, so an edit that leaves invalid TOML fails the test here.
nlohmann::json toml_view(const std::string& text) {
    return toml_json_view(toml::parse(text));
}

// The server map of the JSON formats, as a path of keys.
struct JsonCase {
    std::string name;
    AgentFormat format;
    std::string text;
    // An empty path means the root object itself.
    json::KeyPath map;
    bool put;   // else take the server out
    bool edits; // else refused
};

// gtest finds this by argument-dependent lookup and shows the case name in its messages instead of
// a dump of the struct.
void PrintTo(const JsonCase& c, std::ostream* out) {
    *out << c.name;
}

class JsonBadInput : public ::testing::TestWithParam<JsonCase> {};

// The same change is made twice, once on the text by the editor and once on the parsed value. The
// edited text, parsed again, must equal that value, so a change anywhere else in the file shows up
// too.
TEST_P(JsonBadInput, EditsExactlyOrIsRefusedWithTheTextUnchanged) {
    const JsonCase& c = GetParam();
    auto doc = open_json_config(c.format, c.text);
    ASSERT_TRUE(doc) << doc.error().to_string();
    nlohmann::json expected = json_view(c.format, c.text);
    nlohmann::json* map = &expected;
    // Walks down to the map that the edit targets. The pointer stays at the root when the path is
    // empty.
    for (const std::string& key : c.map) {
        map = &(*map)[key];
    }
    std::expected<void, std::string> result;
    if (c.put) {
        result = doc->append_member(c.map, server_name,
                                    json::to_jsonc_value(nlohmann::json{{"url", "https://x"}}));
        (*map)[server_name] = nlohmann::json{{"url", "https://x"}};
    } else {
        result = doc->remove_member(c.map, server_name);
        map->erase(server_name);
    }
    // A refused case ends here, so the changed `expected` value is compared only for edits that
    // should succeed.
    if (!c.edits) {
        EXPECT_TRUE(refused_unchanged(result, *doc, c.text));
        return;
    }
    ASSERT_TRUE(result) << result.error();
    // Compares what the texts mean, not their bytes; spacing and line ends are the golden tests'
    // concern.
    EXPECT_TRUE(json::json_equal(json_view(c.format, doc->text()), expected)) << doc->text();
}

// Nested empty arrays: a depth of 3 gives "[[[]]]".
std::string deep_value(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonBadInput,
    ::testing::Values(
        JsonCase{"repeated map: the last one is read and edited",
                 AgentFormat::opencode,
                 "{ mcp: { servers: { a: {} } },\n  mcp: { servers: {} } }",
                 {"mcp", "servers"},
                 true,
                 true},
        JsonCase{"repeated map: a server only the first holds is not there",
                 AgentFormat::opencode,
                 "{ mcp: { 'zuv-00ff00ff00ff00ff': {} },\n  mcp: { other: {} } }",
                 {"mcp"},
                 false,
                 false},
        JsonCase{"repeated server: taking one out would leave the other",
                 AgentFormat::opencode,
                 "{ mcp: {\n 'zuv-00ff00ff00ff00ff': {},\n \"zuv-00ff00ff00ff00ff\": {} } }",
                 {"mcp"},
                 false,
                 false},
        JsonCase{"a key written with escapes",
                 AgentFormat::json,
                 "{\"mcp\\u0053ervers\": {\n  \"zuv-00ff00ff00ff00ff\": {}\n}}",
                 {"mcpServers"},
                 false,
                 true},
        JsonCase{"no final line feed",
                 AgentFormat::cursor,
                 "{\n  \"mcpServers\": {}\n}",
                 {"mcpServers"},
                 true,
                 true},
        JsonCase{"nesting at the limit elsewhere",
                 AgentFormat::json,
                 "{\"deep\": " + deep_value(127) + ",\n \"mcpServers\": {}}",
                 {"mcpServers"},
                 true,
                 true},
        JsonCase{"an entry one level past the limit",
                 AgentFormat::json,
                 "{\"mcpServers\": " + std::string(126, '[') + "{}" + std::string(126, ']') + "}",
                 {},
                 true,
                 true}),
    json::testing::CaseName{});

TEST(JsonBadInput, AnObjectAtTheNestingLimitTakesNoNewObject) {
    std::string text = "{\"mcpServers\": ";
    json::KeyPath path{"mcpServers"};
    // The root is level 1 and the 126 turns open levels 2 to 127, so the "{}" added after the loop
    // is level 128. The path gains one key per turn and therefore ends at that innermost object.
    for (int depth = 2; depth < 128; ++depth) {
        text += "{\"a\": ";
        path.push_back("a");
    }
    text += "{}" + std::string(126, '}') + "}";
    auto doc = open_json_config(AgentFormat::json, text);
    ASSERT_TRUE(doc) << doc.error().to_string();
    // The new entry is itself an object and would sit at level 129, so the edit must be refused
    // even though the text could be opened.
    const auto refused =
        doc->append_member(path, server_name, json::to_jsonc_value({{"url", "x"}}));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), json::edit_refused_text);
    EXPECT_EQ(doc->text(), text);
}

TEST(JsonBadInput, ATenMegabyteClaudeFileIsEditedAndGivenBack) {
    std::string text = "{\n  \"numStartups\": 3,\n  \"projects\": {\n";
    // Each project carries an `mcpServers` map of its own, so the edits below must pick the one in
    // the root and not a nested namesake.
    for (int i = 0; text.size() < 10'000'000; ++i) {
        text += "    \"/home/dev/src/project-" + std::to_string(i) +
                "\": {\n      \"allowedTools\": [\"Bash(npm test:*)\", \"Edit\"],\n"
                "      \"mcpServers\": {},\n      \"history\": [\"fix the flaky test\", "
                "\"write the changelog\"],\n      \"lastCost\": 0.125\n    },\n";
    }
    // A last member without a comma closes the list, which keeps the generated text strict JSON.
    text += "    \"/last\": {}\n  }\n}\n";
    auto doc = open_json_config(AgentFormat::json, text);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->find_or_append_object({}, "mcpServers"));
    ASSERT_TRUE(doc->append_member({"mcpServers"}, server_name,
                                   json::to_jsonc_value({{"type", "http"}, {"url", "https://x"}})));
    // The last four bytes are the two closing braces with their line feeds. Everything before them
    // must be untouched, as the new map can only start after the brace that ends `projects`.
    EXPECT_EQ(doc->text().compare(0, text.size() - 4, text, 0, text.size() - 4), 0);
    // Taken out from the inside outwards, the server first and then its map. The result must match
    // the input byte for byte, including the comma that the added member needed.
    ASSERT_TRUE(doc->remove_member({"mcpServers"}, server_name));
    ASSERT_TRUE(doc->remove_member({}, "mcpServers"));
    EXPECT_EQ(doc->text(), text);
}

struct BadTomlCase {
    std::string name;
    std::string text;
    // As in the JSON cases, true puts the server in and false takes it out; the server table is
    // `mcp_servers` throughout, so no path is needed.
    bool put;
    bool edits;
};

void PrintTo(const BadTomlCase& c, std::ostream* out) {
    *out << c.name;
}

class TomlBadInput : public ::testing::TestWithParam<BadTomlCase> {};

TEST_P(TomlBadInput, EditsExactlyOrIsRefusedWithTheTextUnchanged) {
    const BadTomlCase& c = GetParam();
    auto doc = TomlDocument::open(c.text);
    ASSERT_TRUE(doc) << doc.error();
    // open() has already accepted the text, so a refusal here concerns the edit and not the
    // parsing.
    const auto result = c.put ? doc->put_server(server_name, toml::table{{"url", "https://x"}})
                              : doc->take_out_server(server_name);
    if (!c.edits) {
        EXPECT_TRUE(refused_unchanged(result, *doc, c.text));
        return;
    }
    ASSERT_TRUE(result) << result.error();
    nlohmann::json expected = toml_view(c.text);
    // When the text has no server table, as in the deep nesting case, this adds a null member that
    // becomes an object as soon as the server is put in.
    nlohmann::json& servers = expected["mcp_servers"];
    if (c.put) {
        servers[server_name] = {{"url", "https://x"}};
    } else {
        servers.erase(server_name);
        // In the quoted-header case the server is the only one, so `mcp_servers` disappears
        // altogether. In the case where the server is the number 5, its sibling `a` keeps the
        // table alive.
        if (servers.empty()) { // made by the server's own header only: gone with it
            expected.erase("mcp_servers");
        }
    }
    EXPECT_TRUE(json::json_equal(toml_view(doc->text()), expected)) << doc->text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TomlBadInput,
    ::testing::Values(
        BadTomlCase{"servers made by dotted keys and a header: put",
                    "mcp_servers.a.url = \"https://a\"\n[mcp_servers.b]\nurl = \"https://b\"\n",
                    true, true},
        BadTomlCase{"servers made by dotted keys and a header: take out",
                    "mcp_servers.a.url = \"https://a\"\n[mcp_servers.zuv-00ff00ff00ff00ff]\nurl = "
                    "\"https://b\"\n",
                    false, true},
        BadTomlCase{"quoted keys in a header",
                    "[\"mcp_servers\".'zuv-00ff00ff00ff00ff']\nurl = \"https://b\"\n[x]\n", false,
                    true},
        BadTomlCase{"a quoted key of an inline table", "\"mcp_servers\" = { a = {} }\n", true,
                    true},
        BadTomlCase{"the server table after other tables",
                    "[profiles.a]\nmodel = \"m\"\n[mcp_servers.a]\nurl = \"https://a\"\n", true,
                    true},
        BadTomlCase{"escapes in keys",
                    "[\"mcp_s\\u0065rvers\".\"zuv-00ff00ff00ff00f\\u0066\"]\nurl = \"https://b\"\n",
                    false, true},
        BadTomlCase{"no final line feed", "[mcp_servers.a]\nurl = \"https://a\"", true, true},
        BadTomlCase{"a header inside a multi-line string",
                    "s = \"\"\"\n[mcp_servers.zuv-00ff00ff00ff00ff]\n\"\"\"\n[mcp_servers.a]\n",
                    true, true},
        BadTomlCase{"nesting toml++ still reads", "a = " + deep_value(100) + "\n", true, true},
        BadTomlCase{"a server table that is an array of tables", "[[mcp_servers]]\nname = \"a\"\n",
                    true, false},
        BadTomlCase{"a server that is no table",
                    "[mcp_servers]\nzuv-00ff00ff00ff00ff = 5\na = {}\n", false, true}),
    json::testing::CaseName{});

} // namespace
} // namespace zuv::installer
