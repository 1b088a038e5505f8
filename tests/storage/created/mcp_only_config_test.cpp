/*
 * Checks the decision whether a config text holds nothing besides its MCP server container. A
 * table gives the format, the text and two expected answers, and the one test body asks
 * config_holds_only_mcp twice per row, with servers not allowed and then allowed. The rows cover
 * strict JSON, the relaxed JSON of "opencode" and TOML. Blank text passes, while a comment,
 * another setting or text that does not parse makes both answers false.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "storage/created/mcp_only_config.hpp"

namespace zuv::storage {
namespace {

// One row of the table. An answer that is true without servers is also true with them, so the
// pairs in use are true/true, false/true and false/false.
struct ConfigCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    // Decides both the syntax and the container's key: "mcpServers" in the JSON rows, "mcp" for
    // "opencode" and "mcp_servers" for "toml".
    std::string format;
    std::string text;
    // True for blank text and for a container without entries, such as {"mcpServers": {}}.
    bool only_empty_container; // the answer with servers not allowed
    // The container must still be an object or a table: {"mcpServers": []} and mcp_servers = 1
    // give false here too.
    bool only_servers;         // the answer with servers allowed

    // Found by GoogleTest through argument-dependent lookup; a failure then shows the row's name
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.name; }
};

class ConfigHoldsOnlyMcp : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigHoldsOnlyMcp, AnswersWithServersAllowedAndNot) {
    const ConfigCase& c = GetParam();
    // The third argument says whether server entries may be present. A row with one server turns
    // from false to true between these two calls.
    EXPECT_EQ(config_holds_only_mcp(c.format, c.text, false), c.only_empty_container);
    EXPECT_EQ(config_holds_only_mcp(c.format, c.text, true), c.only_servers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigHoldsOnlyMcp,
    ::testing::Values(
        ConfigCase{"BlankJson", "json", " \n\t ", true, true},
        ConfigCase{"BlankToml", "toml", "", true, true},
        ConfigCase{"JsonEmptyObject", "json", "{}", true, true},
        ConfigCase{"JsonEmptyServers", "cursor", R"({"mcpServers": {}})", true, true},
        ConfigCase{"JsonOneServer", "antigravity",
                   R"({"mcpServers": {"zuv-1": {"command": "npx"}}})", false, true},
        ConfigCase{"JsonOtherKey", "json", R"({"mcpServers": {}, "theme": "dark"})", false, false},
        ConfigCase{"JsonServersNotAnObject", "json", R"({"mcpServers": []})", false, false},
        ConfigCase{"JsonTopLevelArray", "json", "[]", false, false},
        ConfigCase{"JsonComment", "json", "// c\n{\"mcpServers\": {}}", false, false},
        ConfigCase{"JsonTrailingComma", "json", R"({"mcpServers": {},})", false, false},
        ConfigCase{"JsoncEmptyServers", "opencode", R"({"mcp": {"servers": {}},})", true, true},
        ConfigCase{"JsoncEmptyMcp", "opencode", R"({"mcp": {}})", true, true},
        ConfigCase{"JsoncServer", "opencode",
                   R"({"mcp": {"zuv-1": {"type": "remote", "url": "https://x.example/a//b"}}})",
                   false, true},
        ConfigCase{"JsoncUrlIsNoComment", "opencode",
                   R"({"mcp": {"servers": {}}, "x": "http://a/*b*/"})", false, false},
        ConfigCase{"JsoncStringWithSlashes", "opencode",
                   R"({"mcp": {"a": {"url": "http://h//p", "q": "\"//"}}})", false, true},
        ConfigCase{"JsoncLineComment", "opencode", "{\"mcp\": {}} // mine", false, false},
        ConfigCase{"JsoncBlockComment", "opencode", "{/* mine */ \"mcp\": {}}", false, false},
        ConfigCase{"JsoncOtherKey", "opencode", R"({"mcp": {}, "theme": "x"})", false, false},
        ConfigCase{"JsoncServerNotAnObject", "opencode", R"({"mcp": {"servers": 1}})", false,
                   false},
        ConfigCase{"JsoncNotJson", "opencode", "{mcp", false, false},
        // The relaxed forms: a quote inside a single-quoted string opens no string.
        ConfigCase{"JsoncBlockCommentAfterSingleQuotedQuote", "opencode", R"({mcp:{'"':{}}/*"*/})",
                   false, false},
        ConfigCase{"JsoncSingleQuotedQuote", "opencode", R"({mcp:{'"':{}}})", false, true},
        ConfigCase{"JsoncSingleQuotedSlashes", "opencode",
                   R"({mcp:{servers:{url:'http://h//p/*x*/'},},})", false, true},
        ConfigCase{"JsoncLineCommentAfterTrailingComma", "opencode",
                   "{\"mcp\": {\"servers\": {},},// mine\n}", false, false},
        ConfigCase{"JsoncOnlyAComment", "opencode", "/* mine */", false, false},
        ConfigCase{"TomlEmptySection", "toml", "[mcp_servers]\n", true, true},
        ConfigCase{"TomlEmptyInline", "toml", "mcp_servers = {}\r\n", true, true},
        ConfigCase{"TomlServer", "toml", "[mcp_servers.zuv-1]\ncommand = \"npx\"\n", false, true},
        ConfigCase{"TomlCommentLine", "toml", "  # mine\n[mcp_servers]\n", false, false},
        ConfigCase{"TomlOtherSetting", "toml", "model = \"o3\"\n[mcp_servers]\n", false, false},
        ConfigCase{"TomlOtherTable", "toml", "[mcp_servers]\n[profiles]\n", false, false},
        ConfigCase{"TomlServersNotATable", "toml", "mcp_servers = 1\n", false, false},
        ConfigCase{"TomlServerArray", "toml", "[[mcp_servers]]\nx = 1\n", false, false},
        ConfigCase{"TomlInvalid", "toml", "[mcp_servers\n", false, false},
        // Comments after a header or a value, and "#" that is no comment.
        ConfigCase{"TomlCommentAfterHeader", "toml", "[mcp_servers] # c\n", false, false},
        ConfigCase{"TomlCommentAfterValue", "toml", "[mcp_servers.zuv-1]\ncommand = \"npx\" # c\n",
                   false, false},
        ConfigCase{"TomlCommentAfterInlineTable", "toml", "mcp_servers = {}#c", false, false},
        ConfigCase{"TomlCommentAfterArrayElement", "toml",
                   "[mcp_servers.a]\nargs = [\n  \"x\", # c\n]\n", false, false},
        ConfigCase{"TomlCommentAfterMultiLineString", "toml",
                   "[mcp_servers.a]\nx = \"\"\"\n#\n\"\"\" # c\n", false, false},
        ConfigCase{"TomlHashLineInMultiLineString", "toml",
                   "[mcp_servers.a]\nx = \"\"\"\n# not a comment\n\"\"\"\n", false, true},
        ConfigCase{"TomlHashInStringsAndKeys", "toml",
                   "[mcp_servers.\"a#b\"]\ncommand = \"n#px\"\n"
                   "args = ['#', \"\"\"\nx # y\n\"\"\", '''#\n''']\n"
                   "env = { \"K#\" = \"#\" }\n",
                   false, true},
        ConfigCase{"TomlHashInAQuotedKeyOfTwoHeaders", "toml",
                   "[mcp_servers.\"a#\".env]\nK = \"v\"\n[mcp_servers.\"a#\"]\ncommand = \"x\"\n",
                   false, true},
        ConfigCase{"TomlHashInAQuotedKeyOfTwoDottedKeys", "toml",
                   "[mcp_servers]\n\"a#\".command = \"x\"\n\"a#\".args = []\n", false, true}),
    [](const ::testing::TestParamInfo<ConfigCase>& param_info) { return param_info.param.name; });

} // namespace
} // namespace zuv::storage
