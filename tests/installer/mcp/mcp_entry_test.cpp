// Recipes turned into MCP entries: what passes the launcher, argument and address rules, and
// the shape each agent format gets.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "installer/mcp/mcp_entry.hpp"
#include "installer/mcp/mcp_map.hpp"
#include "installer/mcp/server_name.hpp"
#include "url/url.hpp"

namespace zuv::installer {
namespace {

using agents::AgentFormat;
using nlohmann::json;

// The id is the same for each format, so a difference between two entries comes from the format
// alone.
agents::Agent agent_of(AgentFormat format) {
    agents::Agent agent;
    agent.id = "claude";
    agent.format = format;
    return agent;
}

// Repeats one text, so that a row can break a single limit: args_of(17) has too many arguments,
// but each is a valid one-byte text.
json args_of(std::size_t count, const std::string& text = "a") {
    json args = json::array();
    for (std::size_t i = 0; i < count; ++i) {
        args.push_back(text);
    }
    return args;
}

// Takes the arguments as JSON and not as a vector of strings, which lets the rows pass wrong types
// too, such as a bare text or a number inside the list.
json stdio(const json& args, const std::string& command = "npx") {
    // Each inner list is a pair that starts with a string, and nlohmann::json reads a list made
    // only of such pairs as an object. A plain list such as {"-y", "pkg"} becomes an array.
    return {{"type", "stdio"}, {"command", command}, {"args", args}};
}

json remote(const std::string& address, const std::string& type = "http") {
    return {{"type", type}, {"url", address}};
}

struct RefusedCase {
    const char* name;
    json config;
    std::string_view error;
};

// The rows also fix the order of the checks. With neither command nor args the text is the one for
// an invalid command, while npx without args gets the one for a missing command, so the command is
// judged first. A recipe without the stdio type is held to the address rules, even an empty one.
TEST(BuildMcpEntry, RefusesWhatIsNotASafeServer) {
    // Seventeen arguments and 201 bytes are each one past the limit; AcceptsTheLimits below holds
    // the other side of both.
    const std::vector<RefusedCase> cases = {
        {"seventeen arguments", stdio(args_of(17)), invalid_mcp_command_text},
        {"argument of 201 bytes", stdio(args_of(1, std::string(201, 'a'))),
         invalid_mcp_command_text},
        {"empty argument", stdio({"-y", ""}), invalid_mcp_command_text},
        {"argument with a space", stdio({"-y", "a b"}), invalid_mcp_command_text},
        {"argument with an ampersand", stdio({"-y", "a&b"}), invalid_mcp_command_text},
        {"argument with a quote", stdio({"-y", "a\"b"}), invalid_mcp_command_text},
        {"non-ASCII argument", stdio({"-y", "caf\xc3\xa9"}), invalid_mcp_command_text},
        {"number argument", stdio({"-y", 5}), invalid_mcp_command_text},
        {"empty args", stdio(json::array()), invalid_mcp_command_text},
        {"missing args", {{"type", "stdio"}, {"command", "npx"}}, missing_mcp_command_text},
        {"args not an array", stdio("-y pkg"), missing_mcp_command_text},
        {"npx in capitals", stdio({"pkg"}, "NPX"), invalid_mcp_command_text},
        {"npx with an extension", stdio({"pkg"}, "npx.cmd"), invalid_mcp_command_text},
        {"another program", stdio({"pkg"}, "node"), invalid_mcp_command_text},
        {"command missing, valid url",
         {{"type", "stdio"}, {"url", "https://example.com/mcp"}},
         invalid_mcp_command_text},
        {"no config", json(), missing_mcp_address_text},
        {"url not a text", {{"type", "http"}, {"url", 5}}, missing_mcp_address_text},
        {"plain http", remote("http://example.com/mcp"), invalid_mcp_address_text},
        {"type sse", remote("https://example.com/mcp", "sse"), invalid_mcp_address_text},
        {"no type", {{"url", "https://example.com/mcp"}}, invalid_mcp_address_text},
        {"user name", remote("https://user@example.com/mcp"), invalid_mcp_address_text},
        {"password", remote("https://:secret@example.com/mcp"), invalid_mcp_address_text},
        {"brace placeholder", remote("https://example.com/{token}/mcp"), invalid_mcp_address_text},
    };
    for (const RefusedCase& c : cases) {
        auto entry = build_mcp_entry(agent_of(AgentFormat::json), c.config);
        // Has to stop the test, because an accepted entry has no error to compare. The dump is
        // evaluated only when the assertion fails, which is just when there is an entry to print.
        ASSERT_FALSE(entry) << c.name << ": " << entry->dump();
        EXPECT_EQ(entry.error(), c.error) << c.name;
    }
}

TEST(BuildMcpEntry, AnAddressThatIsNoUrlFailsWithTheParsersText) {
    // Three different failures: no scheme, no host, and a port above 65535.
    for (const std::string address : {"example.com/mcp", "https://", "https://example.com:99999"}) {
        // The expected text comes from the parser itself, so a change of its wording does not
        // break this test, but a text of the builder's own would.
        const auto parsed = url::parse_url(address);
        ASSERT_FALSE(parsed) << address;
        auto entry = build_mcp_entry(agent_of(AgentFormat::json), remote(address));
        ASSERT_FALSE(entry) << address;
        EXPECT_EQ(entry.error(), parsed.error()) << address;
    }
}

TEST(BuildMcpEntry, AcceptsTheLimits) {
    // The limits are inclusive: 16 arguments pass here and 17 are refused above, and likewise 200
    // and 201 bytes.
    EXPECT_TRUE(build_mcp_entry(agent_of(AgentFormat::json), stdio(args_of(16))));
    EXPECT_TRUE(
        build_mcp_entry(agent_of(AgentFormat::json), stdio(args_of(1, std::string(200, 'a')))));
    // Covers the punctuation an argument may contain, which scoped packages, versions and options
    // need: @ / . - = : + and the underscore.
    EXPECT_TRUE(build_mcp_entry(agent_of(AgentFormat::json),
                                stdio({"-y", "@scope/pkg@1.2.3", "--opt=a:b+c_d.e"})));
}

struct ShapeCase {
    AgentFormat format;
    json config;
    // The whole entry and not a part of it, so a member too many fails the row as well.
    json entry;
};

// For a local server only opencode differs: it joins the program and its arguments in one command
// array and adds a type. For a remote one json and opencode each name a type of their own, toml
// and cursor have the url alone, and antigravity calls it serverUrl.
TEST(BuildMcpEntry, ShapesTheEntryForEachFormat) {
    const json npx = stdio({"-y", "pkg"});
    const json uvx = stdio({"tool"}, "uvx");
    const json https = remote("https://Example.com/mcp");
    const std::vector<ShapeCase> cases = {
        {AgentFormat::json, npx, {{"args", {"-y", "pkg"}}, {"command", "npx"}}},
        {AgentFormat::json, uvx, {{"args", {"tool"}}, {"command", "uvx"}}},
        {AgentFormat::opencode, npx, {{"command", {"npx", "-y", "pkg"}}, {"type", "local"}}},
        {AgentFormat::opencode, uvx, {{"command", {"uvx", "tool"}}, {"type", "local"}}},
        {AgentFormat::toml, npx, {{"args", {"-y", "pkg"}}, {"command", "npx"}}},
        {AgentFormat::cursor, npx, {{"args", {"-y", "pkg"}}, {"command", "npx"}}},
        {AgentFormat::antigravity, npx, {{"args", {"-y", "pkg"}}, {"command", "npx"}}},
        // The address as the recipe spells it, not its normalised form.
        {AgentFormat::json, https, {{"type", "http"}, {"url", "https://Example.com/mcp"}}},
        {AgentFormat::opencode, https, {{"type", "remote"}, {"url", "https://Example.com/mcp"}}},
        {AgentFormat::toml, https, {{"url", "https://Example.com/mcp"}}},
        {AgentFormat::cursor, https, {{"url", "https://Example.com/mcp"}}},
        {AgentFormat::antigravity, https, {{"serverUrl", "https://Example.com/mcp"}}},
    };
    for (const ShapeCase& c : cases) {
        auto entry = build_mcp_entry(agent_of(c.format), c.config);
        ASSERT_TRUE(entry) << entry.error();
        // nlohmann::json keeps its keys sorted, so the expected dump has args before command
        // however the row is written.
        EXPECT_EQ(entry->dump(), c.entry.dump()) << c.config.dump();
    }
}

TEST(BuildMcpEntry, OtherRecipeMembersAreIgnored) {
    json config = stdio({"pkg"});
    // An env block could carry secrets or change how the program runs. Comparing the complete
    // entry below shows that it is left out.
    config["env"] = {{"TOKEN", "x"}};
    auto entry = build_mcp_entry(agent_of(AgentFormat::json), config);
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, json({{"args", {"pkg"}}, {"command", "npx"}}));
}

TEST(McpHelpers, CollectSafeStringsSkipsTheOthers) {
    // One bad element does not spoil the list, unlike in an entry: the number, the null and the
    // text with a space are dropped, and the order of the rest is kept.
    EXPECT_EQ(collect_safe_strings({"a", 1, "b c", "d", nullptr}),
              (std::vector<std::string>{"a", "d"}));
    // A value that is not an array gives an empty result and no error.
    EXPECT_TRUE(collect_safe_strings("a").empty());
    // A closing brace alone is enough; no matching pair is needed.
    EXPECT_TRUE(has_brace("a}b"));
    EXPECT_FALSE(has_brace("ab"));
}

TEST(McpServerName, IsThePrefixedDigestStart) {
    // SHA-256("abc") = ba7816bf8f01cfea414140de5dae2223...
    EXPECT_EQ(mcp_server_name("abc"), "zuv-ba7816bf8f01cfea");
    // Four characters of prefix and 16 hex digits, the first 8 bytes of the digest, make 20
    // whatever the length of the id. The slash of the id cannot reach the name either.
    EXPECT_EQ(mcp_server_name("some/item").size(), 20U);
}

struct MapCase {
    AgentFormat format;
    std::string text;
    bool has_map;
};

// The answer is true when the map is there and also when the text cannot be parsed, as with a lone
// brace or the broken TOML line, so an unreadable config is never reported as having no map. Blank
// text counts as having none.
TEST(ConfigHasMcpMap, ReadsEachFormat) {
    // The key depends on the format: mcpServers for json, mcp for opencode and a top-level
    // mcp_servers table for toml. The right key of another format, or the table nested under
    // other, does not count.
    const std::vector<MapCase> cases = {
        {AgentFormat::json, "", false},
        {AgentFormat::json, " \n\t", false},
        {AgentFormat::json, "{", true},
        {AgentFormat::json, "[]", false},
        {AgentFormat::json, "{\"mcpServers\": {}}", true},
        {AgentFormat::json, "{\"other\": {}}", false},
        {AgentFormat::json, "{// note\n\"mcpServers\": {}}", true}, // strict: does not parse
        {AgentFormat::cursor, "{\"mcp\": {}}", false},
        {AgentFormat::opencode, "{\"mcp\": {}}", true},
        {AgentFormat::opencode, "{// note\n mcp: {},}", true},
        {AgentFormat::opencode, "{\"mcpServers\": {}}", false},
        {AgentFormat::toml, "", false},
        {AgentFormat::toml, "[mcp_servers]\n", true},
        {AgentFormat::toml, "model = \"x\"\n[other.mcp_servers]\n", false},
        {AgentFormat::toml, "a = = 1\n", true},
    };
    for (const MapCase& c : cases) {
        EXPECT_EQ(config_has_mcp_map(agent_of(c.format), c.text), c.has_map) << c.text;
    }
}

} // namespace
} // namespace zuv::installer
