/*
 * Checks how an agent's configuration text becomes a list of MCP server maps, which texts are
 * refused, and how one entry is looked up by name. The texts go through one helper that parses
 * them under a format and then either collects the maps or keeps the error message. Accepted texts
 * are compared by their whole list of maps, so number and order both count, while the table of
 * refusals compares just the start of each message. The lookup runs on hand-built maps and needs
 * no parsing.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "agents/agent_config.hpp"

namespace zuv::agents {
namespace {

using Json = nlohmann::json;

Agent agent_of(AgentFormat format) {
    Agent agent;
    agent.format = format;
    return agent;
}

// The server maps of a text, or the parse error.
struct Read {
    // Without a value only when parsing failed. A text that parses but holds no server map gives
    // an empty vector instead, so the tests can tell the two apart.
    std::optional<std::vector<Json>> maps;
    std::string error;
};

// The same agent goes to the parser and to the collector, so both work under one format.
// Collecting needs a parsed configuration and is therefore skipped after an error.
Read read(AgentFormat format, std::string_view text) {
    const Agent agent = agent_of(format);
    auto config = parse_agent_config(agent, text);
    if (!config) {
        return {std::nullopt, config.error()};
    }
    return {collect_mcp_server_maps(*config, agent), {}};
}

TEST(AgentConfig, ReadsEachDialectIntoItsServerMaps) {
    struct Case {
        const char* name;
        AgentFormat format;
        std::string text;
        std::vector<Json> maps;
    };
    // Blank text gives no map at all, whereas an empty server object gives one empty map. For
    // OpenCode, a "servers" object inside "mcp" comes first and the remaining members form a
    // second map; when "servers" is 5 it is dropped and the rest stays. Codex entries are reduced:
    // "url" wins over "command", "env" is left out, and args [a, 1, b] keeps its strings a and b.
    // Args that are not an array become an empty one, and a server that is a plain value becomes
    // an empty object.
    const std::vector<Case> cases = {
        {"blank JSON", AgentFormat::json, " \n\t ", {}},
        {"empty JSON", AgentFormat::json, "", {}},
        {"blank JSONC", AgentFormat::opencode, "\r\n", {}},
        {"empty TOML", AgentFormat::toml, "", {}},
        {"blank TOML", AgentFormat::toml, "\n\n", {}},
        {"JSON servers",
         AgentFormat::json,
         R"({"mcpServers":{"x":{"command":"npx"}},"k":1})",
         {Json::parse(R"({"x":{"command":"npx"}})")}},
        {"cursor servers", AgentFormat::cursor, R"({"mcpServers":{}})", {Json::object()}},
        {"antigravity servers not an object", AgentFormat::antigravity, R"({"mcpServers":[]})", {}},
        {"OpenCode servers and rest",
         AgentFormat::opencode,
         R"({"mcp": {"servers": {"a": {}}, "b": {}}})",
         {Json::parse(R"({"a":{}})"), Json::parse(R"({"b":{}})")}},
        {"OpenCode servers not an object",
         AgentFormat::opencode,
         R"({"mcp": {"servers": 5, "b": {}, "flag": true}})",
         {Json::parse(R"({"b":{},"flag":true})")}},
        {"OpenCode mcp an array", AgentFormat::opencode, R"({"mcp": []})", {}},
        {"OpenCode empty mcp", AgentFormat::opencode, R"({"mcp": {}})", {Json::object()}},
        {"OpenCode with every relaxation",
         AgentFormat::opencode,
         "// c\n{mcp: {'x': {command: 'npx', n: 0x1F, m: +.5,},}, /* tail */}",
         {Json::parse(R"({"x":{"command":"npx","n":31,"m":0.5}})")}},
        {"Codex reduced forms",
         AgentFormat::toml,
         "[mcp_servers.both]\nurl = \"x\"\ncommand = \"y\"\n"
         "[mcp_servers.cmd]\ncommand = \"y\"\nargs = [\"a\", 1, \"b\"]\n"
         "[mcp_servers.env_only]\nenv = { K = \"v\" }\n"
         "[mcp_servers.args_not_array]\ncommand = \"z\"\nargs = \"a\"\n",
         {Json::parse(R"({"both":{"url":"x"},"cmd":{"command":"y","args":["a","b"]},
                          "env_only":{},"args_not_array":{"command":"z","args":[]}})")}},
        {"Codex inline table and a value",
         AgentFormat::toml,
         "mcp_servers = { a = { url = \"u\" }, b = 5 }\n",
         {Json::parse(R"({"a":{"url":"u"},"b":{}})")}},
        {"Codex array of tables", AgentFormat::toml, "[[mcp_servers]]\nurl = \"x\"\n", {}},
        {"Codex servers a value", AgentFormat::toml, "mcp_servers = 1\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read got = read(c.format, c.text);
        // This has to stop the test, because the next line dereferences the optional.
        ASSERT_TRUE(got.maps) << got.error;
        EXPECT_EQ(*got.maps, c.maps);
    }
}

TEST(AgentConfig, RefusalsCarryTheirPrefixes) {
    struct Case {
        const char* name;
        AgentFormat format;
        std::string text;
        std::string error_start;
    };
    // Two sorts of refusal: text that parses to something other than an object, and text that the
    // reader rejects, which gets the dialect as its prefix. JSONC holding just a comment is of the
    // first sort, unlike blank text, which is accepted. The 100000 nested arrays must fail in the
    // reader with "JSON: ", not be reported as a non-object as "[]" is.
    const std::vector<Case> cases = {
        {"array", AgentFormat::json, "[]", "The configuration is not an object."},
        {"null", AgentFormat::json, "null", "The configuration is not an object."},
        {"JSONC string", AgentFormat::opencode, "'x'", "The configuration is not an object."},
        {"comment-only JSONC", AgentFormat::opencode, "// nothing here\n",
         "The configuration is not an object."},
        {"comment in strict JSON", AgentFormat::json, "// c\n{}", "JSON: "},
        {"byte-order mark before strict JSON", AgentFormat::cursor, "\xEF\xBB\xBF{}", "JSON: "},
        {"broken JSONC", AgentFormat::opencode, "{mcp: ", "JSONC: "},
        {"broken TOML", AgentFormat::toml, "[mcp_servers\n", "TOML: "},
        {"duplicate TOML key", AgentFormat::toml, "a = 1\na = 2\n", "TOML: "},
        {"deep JSON", AgentFormat::json, std::string(100000, '[') + std::string(100000, ']'),
         "JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read got = read(c.format, c.text);
        ASSERT_FALSE(got.maps);
        // substr stops at the end of a shorter message, so a message that is too short fails the
        // comparison instead of throwing.
        EXPECT_EQ(got.error.substr(0, c.error_start.size()), c.error_start) << got.error;
    }
    // The reader's message with its place follows the prefix.
    EXPECT_EQ(read(AgentFormat::json, "{,}").error,
              "JSON: key must be a string at line 1 column 2");
}

TEST(AgentConfig, FindsAnEntryInTheFirstMapThatHasIt) {
    // Both maps hold "a" with different numbers, so the value returned tells which map answered.
    // "b" is in the second map alone and shows that the search goes on past the first.
    const std::vector<Json> maps = {Json::parse(R"({"a":{"n":1}})"),
                                    Json::parse(R"({"a":{"n":2},"b":{"n":3}})")};
    EXPECT_EQ(find_mcp_entry(maps, "a"), Json::parse(R"({"n":1})"));
    EXPECT_EQ(find_mcp_entry(maps, "b"), Json::parse(R"({"n":3})"));
    // Names are matched with their case, so "A" does not find "a".
    EXPECT_EQ(find_mcp_entry(maps, "A"), std::nullopt);
    EXPECT_EQ(find_mcp_entry({}, "a"), std::nullopt);
}

} // namespace
} // namespace zuv::agents
