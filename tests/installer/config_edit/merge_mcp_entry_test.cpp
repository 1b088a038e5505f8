// Putting MCP servers into the agents' real configuration files and taking them out again:
// every format and action over the golden fixtures, the refusals of entries the user changed
// or deleted, and what is written staying readable by the agent's own reader.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <toml++/toml.h>

#include "installer/config_edit/merge_mcp_entry.hpp"
#include "installer/mcp/mcp_entry.hpp"
#include "installer/mcp/mcp_map.hpp"
#include "json/document.hpp"
#include "json/equal.hpp"
#include "support/project_folders.hpp"

namespace zuv::installer {
namespace {

using agents::AgentFormat;
using Json = nlohmann::json;

// Every fixture name in the tables below, such as "claude/blank.json", is a path relative to this
// folder.
const std::filesystem::path merge_golden_folder =
    zuv::testing::source_folder() / "tests/installer/config_edit/golden";
// No golden input may already hold a server of this name, because a put over an existing name is
// refused. Several TOML texts further down spell the name out inside string literals, so a change
// here has to be made there too.
const std::string server_entry_name = "zuv-a1b2c3d4e5f60718";

// Binary mode keeps the carriage returns of the CRLF fixtures on platforms that translate line
// ends; without it the byte-for-byte comparisons would compare altered text. A file that cannot be
// opened is recorded as a failure, but the caller still goes on with an empty string, as a fatal
// assertion is not possible in a function that returns a value.
std::string golden(const std::string& file) {
    std::ifstream in(merge_golden_folder / file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The id and the format are all these tests set; the other members of the agent keep their
// defaults.
agents::Agent agent_of(AgentFormat format) {
    agents::Agent agent;
    agent.id = "agent";
    agent.format = format;
    return agent;
}

// Turns one shared recipe into the shape the given format stores, so tests compare with what an
// install would write and not with the recipe. The shapes differ: OpenCode gets its command as an
// array, and Antigravity holds the address under `serverUrl`.
Json recipe_entry(AgentFormat format, bool local) {
    // nlohmann makes an object of a braced list when each element is a pair that starts with a
    // string. `{"-y", "@acme/notes-server"}` holds plain strings, so it stays an array.
    const Json recipe =
        local ? Json{{"type", "stdio"}, {"command", "npx"}, {"args", {"-y", "@acme/notes-server"}}}
              : Json{{"type", "http"}, {"url", "https://notes.example.com/mcp"}};
    auto entry = build_mcp_entry(agent_of(format), recipe);
    EXPECT_TRUE(entry);
    return *entry;
}

// The servers of a text as the agent reads it (null when the map is missing), each OpenCode
// server under its name whether flat or nested.
Json servers_read_by_agent(AgentFormat format, const std::string& text) {
    if (format == AgentFormat::toml) {
        const toml::table parsed = toml::parse(text);
        const toml::table* servers = parsed["mcp_servers"].as_table();
        if (servers == nullptr) {
            // Null and an empty object mean different things to the callers: null says there is no
            // `mcp_servers` at all, `{}` says the table is there without servers.
            return nullptr;
        }
        Json out = Json::object();
        for (const auto& [key, node] : *servers) {
            const toml::table* server = node.as_table();
            EXPECT_NE(server, nullptr) << key.str();
            Json entry = Json::object();
            // Strings and arrays are carried over; a member of another type, such as a number or
            // an `env` table, is left out of the result. A test about such a member has to look at
            // the text or at the editor's answer instead.
            for (const auto& [member, value] : *server) {
                if (const auto* text_value = value.as_string()) {
                    entry[std::string(member.str())] = text_value->get();
                } else if (const auto* array = value.as_array()) {
                    Json items = Json::array();
                    for (const auto& item : *array) {
                        // An array item that is not a string becomes an empty string, so the array
                        // keeps its length and a comparison with the expected arguments still
                        // fails.
                        items.push_back(item.value_or(std::string()));
                    }
                    entry[std::string(member.str())] = items;
                }
            }
            out[std::string(key.str())] = entry;
        }
        return out;
    }
    const bool opencode = format == AgentFormat::opencode;
    // OpenCode files may hold comments, bare keys and single quotes, so they need the relaxed
    // reader. The other JSON formats are read strictly, which makes an edit that leaves anything
    // but plain JSON fail here.
    auto value =
        zuv::json::parse_value(text, opencode ? zuv::json::relaxed() : zuv::json::strict());
    EXPECT_TRUE(value) << (value ? "" : value.error().to_string()) << "\n" << text;
    if (!value) {
        return nullptr;
    }
    if (!opencode) {
        return value->contains("mcpServers") ? value->at("mcpServers") : Json();
    }
    if (!value->contains("mcp")) {
        return nullptr;
    }
    Json out = value->at("mcp");
    // Servers under `servers` are lifted beside the flat ones, and a nested one replaces a flat
    // one of the same name. Adding to `out` while walking one of its own members works because
    // nlohmann::json keeps objects in a std::map, where an insert leaves the other members in
    // place. The erase has to wait until the loop is over.
    if (out.contains("servers")) {
        for (const auto& [key, server] : out.at("servers").items()) {
            out[key] = server;
        }
        out.erase("servers");
    }
    return out;
}

// A golden file with the layout its new entry is expected to get. `nested` is set by hand and has
// to agree with the file's content: it decides whether the tests expect the `enabled` member.
struct FileCase {
    AgentFormat format;
    std::string file;
    bool nested = false; // OpenCode: a new entry goes into `servers` inside `mcp`
};

// Both tests that loop over this list first put a new server into each file, so an added fixture
// must be one that accepts a put. The list has files with and without a server map, several TOML
// spellings of the map, and CRLF files for Cursor and Codex.
const std::vector<FileCase> golden_inputs = {
    {AgentFormat::json, "claude/blank.json"},
    {AgentFormat::json, "claude/claude.json"},
    {AgentFormat::json, "claude/claude-servers.json"},
    {AgentFormat::json, "gemini/settings.json"},
    {AgentFormat::cursor, "cursor/mcp.json"},
    {AgentFormat::cursor, "cursor/mcp-crlf.json"},
    {AgentFormat::antigravity, "antigravity/mcp_config.json"},
    {AgentFormat::opencode, "opencode/opencode.jsonc"},
    {AgentFormat::opencode, "opencode/no-mcp.jsonc", true},
    {AgentFormat::opencode, "opencode/nested.jsonc", true},
    {AgentFormat::toml, "codex/config.toml"},
    {AgentFormat::toml, "codex/no-servers.toml"},
    {AgentFormat::toml, "codex/inline.toml"},
    {AgentFormat::toml, "codex/dotted.toml"},
    {AgentFormat::toml, "codex/servers-table.toml"},
    {AgentFormat::toml, "codex/crlf.toml"},
};

// A flat OpenCode entry gains `"enabled": true` when it is written; nested entries and the other
// formats are stored as given. The caller's entry is copied and stays without the member, and the
// removals below pass that plain entry, so the editor must accept the added `enabled` as its own
// and not as a change by the user.
Json as_written(AgentFormat format, Json entry, bool nested) {
    if (format == AgentFormat::opencode && !nested) {
        entry["enabled"] = true;
    }
    return entry;
}

// Install and enable put the entry in, remove and disable take it out: the same edit, so each
// round runs put, a second put, take-out, and take-out once more.
TEST(MergeMcpEntry, PutAndTakeOutOverTheGoldenFiles) {
    for (const FileCase& c : golden_inputs) {
        const agents::Agent agent = agent_of(c.format);
        const std::string original = golden(c.file);
        // Taken from the untouched text, because after the put every file has a map. It decides
        // below whether the take-out must restore the original.
        const bool had_map = config_has_mcp_map(agent, original);
        for (const bool local : {true, false}) {
            for (const bool created_map : {false, true}) {
                SCOPED_TRACE(c.file + (local ? " local" : " remote") +
                             (created_map ? " createdMap" : ""));
                const Json entry = recipe_entry(c.format, local);
                // The fifth argument is the direction, false for put and true for take out. The
                // sixth tells whether the install created the map, which matters once a removal
                // has emptied it.
                auto put =
                    merge_mcp_entry(original, agent, server_entry_name, entry, false, created_map);
                ASSERT_TRUE(put) << put.error();
                const Json servers = servers_read_by_agent(c.format, *put);
                ASSERT_TRUE(servers.is_object()) << *put;
                ASSERT_TRUE(servers.contains(server_entry_name)) << *put;
                EXPECT_TRUE(zuv::json::json_equal(servers.at(server_entry_name),
                                                  as_written(c.format, entry, c.nested)))
                    << servers.at(server_entry_name).dump();
                // The comparison above would hold for any shape that build_mcp_entry returns,
                // since both sides come from it. These checks pin OpenCode's own shape: a `type`,
                // and program and arguments together in one array.
                if (c.format == AgentFormat::opencode) {
                    EXPECT_TRUE(servers.at(server_entry_name).contains("type"));
                    if (local) {
                        EXPECT_TRUE(servers.at(server_entry_name).at("command").is_array());
                    }
                }

                // A put is refused when the name is taken, even if the entry there is identical.
                // The caller gets an error and not the unchanged text.
                auto again =
                    merge_mcp_entry(*put, agent, server_entry_name, entry, false, created_map);
                ASSERT_FALSE(again);
                EXPECT_EQ(again.error(), server_exists_text);

                auto out =
                    merge_mcp_entry(*put, agent, server_entry_name, entry, true, created_map);
                ASSERT_TRUE(out) << out.error();
                // With `had_map` true the original must come back under both values of
                // `created_map`, which needs a map that still holds something after the removal. A
                // fixture with an empty map would break this: with `created_map` true the emptied
                // map is dropped, while the original had one.
                if (had_map || created_map) {
                    // An empty original is exempt, because a removal takes out the server and its
                    // map but leaves the root object, as the `{}` in the test of the emptied map
                    // shows.
                    if (!original.empty()) {
                        EXPECT_EQ(*out, original) << "the file comes back byte for byte";
                    }
                } else if (c.format == AgentFormat::toml) {
                    // A `mcp_servers` that only the server's own section made goes with it.
                    EXPECT_EQ(*out, original);
                } else {
                    // The put made the map, but `created_map` is false, so the map has to stay
                    // behind empty. For OpenCode the reader gives `{}` for both `"mcp": {}` and
                    // `"mcp": {"servers": {}}`, so either remainder passes.
                    const Json left = servers_read_by_agent(c.format, *out);
                    EXPECT_TRUE(left.is_object() && left.empty()) << *out;
                }

                auto twice =
                    merge_mcp_entry(*out, agent, server_entry_name, entry, true, created_map);
                ASSERT_FALSE(twice);
                // The answer for an entry that is gone depends on the format: the strict JSON
                // formats report it as edited, TOML and OpenCode as missing.
                const bool json_format =
                    c.format != AgentFormat::toml && c.format != AgentFormat::opencode;
                EXPECT_EQ(twice.error(), json_format ? server_edited_text : server_missing_text);
            }
        }
    }
}

TEST(MergeMcpEntry, AnEntryTheUserChangedStaysAndStopsTheRemoval) {
    for (const FileCase& c : golden_inputs) {
        SCOPED_TRACE(c.file);
        const agents::Agent agent = agent_of(c.format);
        const std::string original = golden(c.file);
        // `edited` is what the file holds after the user's change, and `ours` is what the install
        // remembers writing. The put below brings the user's version into the file, and the
        // take-out then passes the other one, so the two differ by a single argument.
        Json edited = recipe_entry(c.format, true);
        Json ours = edited;
        // OpenCode has no separate `args`; the extra argument goes at the end of its command
        // array.
        if (c.format == AgentFormat::opencode) {
            ours["command"].push_back("--verbose");
        } else {
            ours["args"].push_back("--verbose");
        }
        auto put = merge_mcp_entry(original, agent, server_entry_name, edited, false, false);
        ASSERT_TRUE(put);
        auto out = merge_mcp_entry(*put, agent, server_entry_name, ours, true, false);
        ASSERT_FALSE(out);
        EXPECT_EQ(out.error(), server_edited_text);

        const Json remote = recipe_entry(c.format, false);
        auto remote_put = merge_mcp_entry(original, agent, server_entry_name, remote, false, false);
        ASSERT_TRUE(remote_put);
        Json moved = remote;
        // The changed member must be the one the format really uses. Setting `url` on an
        // Antigravity entry would add a second member instead of moving the address.
        moved[c.format == AgentFormat::antigravity ? "serverUrl" : "url"] =
            "https://other.example.com/mcp";
        auto remote_out =
            merge_mcp_entry(*remote_put, agent, server_entry_name, moved, true, false);
        ASSERT_FALSE(remote_out);
        EXPECT_EQ(remote_out.error(), server_edited_text);
    }
}

// One removal of a server that a fixture already holds. `entry` must match that server in full,
// though not in key order, and `expected` names a second fixture with the exact bytes that remain.
struct GoldenTakeOut {
    AgentFormat format;
    std::string input;
    std::string server;
    Json entry;
    bool created_map;
    std::string expected;
};

TEST(MergeMcpEntry, TakesOutTheFixturesOwnServers) {
    // These servers stand in the files from the start, so the removal is tried on text that no
    // earlier put has laid out. The round trip above cannot show that, as it removes what it has
    // just written.
    const std::vector<GoldenTakeOut> cases = {
        {AgentFormat::json,
         "claude/claude-servers.json",
         "zuv-2d8b6f0e3c4a1957",
         {{"args", {"/c", "npx", "-y", "@acme/docs-server"}}, {"command", "cmd"}},
         false,
         "claude/claude-servers.take-out.json"},
        {AgentFormat::cursor,
         "cursor/mcp.json",
         "zuv-7f3e2d1c0b9a8765",
         {{"url", "https://context.example.dev/mcp"}},
         true,
         "cursor/mcp.dropped.json"},
        {AgentFormat::antigravity,
         "antigravity/mcp_config.json",
         "zuv-c39a1e5d7b20f846",
         {{"serverUrl", "https://kb.example.com/mcp"}},
         true,
         "antigravity/mcp_config.take-out.json"},
        {AgentFormat::opencode,
         "opencode/nested.jsonc",
         "zuv-4e6a8c0b2d1f3957",
         {{"type", "remote"}, {"url", "https://wiki.example.com/mcp"}},
         true,
         "opencode/nested.dropped.jsonc"},
        {AgentFormat::toml,
         "codex/inline.toml",
         "zuv-5b1e0c9a77d2f304",
         {{"url", "https://tools.example.net/mcp"}},
         false,
         "codex/inline.take-out.toml"},
        {AgentFormat::toml,
         "codex/dotted.toml",
         "zuv-0c7d4e21a9b3f856",
         {{"args", {"mcp-server-time", "--local-timezone=Europe/Istanbul"}}, {"command", "uvx"}},
         false,
         "codex/dotted.take-out.toml"},
    };
    for (const GoldenTakeOut& c : cases) {
        auto out = merge_mcp_entry(golden(c.input), agent_of(c.format), c.server, c.entry, true,
                                   c.created_map);
        ASSERT_TRUE(out) << c.input << ": " << out.error();
        EXPECT_EQ(*out, golden(c.expected)) << c.input;
    }
}

TEST(MergeMcpEntry, AnEmptiedMapGoesOnlyWhenTheInstallCreatedIt) {
    const Json http = {{"url", "https://notes.example.com/mcp"}};
    // The header `[mcp_servers]` stands on its own line here, so the table outlives its last
    // server unless the install created it. The golden files without such a header behave
    // otherwise: a table that exists through the server's section alone goes with that section
    // under either flag.
    auto kept = merge_mcp_entry("[mcp_servers]\n\n[mcp_servers.zuv-a1b2c3d4e5f60718]\nurl = "
                                "\"https://notes.example.com/mcp\"\n",
                                agent_of(AgentFormat::toml), server_entry_name, http, true, false);
    ASSERT_TRUE(kept) << kept.error();
    EXPECT_EQ(servers_read_by_agent(AgentFormat::toml, *kept), Json::object()) << *kept;
    auto dropped =
        merge_mcp_entry("[mcp_servers]\n\n[mcp_servers.zuv-a1b2c3d4e5f60718]\nurl = "
                        "\"https://notes.example.com/mcp\"\n",
                        agent_of(AgentFormat::toml), server_entry_name, http, true, true);
    ASSERT_TRUE(dropped) << dropped.error();
    EXPECT_TRUE(servers_read_by_agent(AgentFormat::toml, *dropped).is_null()) << *dropped;

    const Json claude = {{"type", "http"}, {"url", "https://notes.example.com/mcp"}};
    // The exact results show how the space around a removed member closes up. With the map kept,
    // its line breaks vanish and `"mcpServers": {}` remains; with the map dropped, the root
    // shrinks to `{}` and the last line feed stays.
    const std::string text = "{\n  \"mcpServers\": {\n    \"" + server_entry_name +
                             "\": " + claude.dump() + "\n  }\n}\n";
    auto stays =
        merge_mcp_entry(text, agent_of(AgentFormat::json), server_entry_name, claude, true, false);
    ASSERT_TRUE(stays);
    EXPECT_EQ(*stays, "{\n  \"mcpServers\": {}\n}\n");
    auto goes =
        merge_mcp_entry(text, agent_of(AgentFormat::json), server_entry_name, claude, true, true);
    ASSERT_TRUE(goes);
    EXPECT_EQ(*goes, "{}\n");
}

TEST(MergeMcpEntry, AMissingFileGetsTheMapAndKeepsItsLineFeed) {
    const Json claude = {{"args", {"-y", "pkg"}}, {"command", "npx"}};
    // A missing file is passed as an empty text, and the put has to supply the root object, the
    // map and the final line feed.
    auto put =
        merge_mcp_entry("", agent_of(AgentFormat::json), server_entry_name, claude, false, true);
    ASSERT_TRUE(put);
    EXPECT_EQ(put->back(), '\n');
    const auto value = zuv::json::parse_value(*put, zuv::json::strict());
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, Json({{"mcpServers", {{server_entry_name, claude}}}}));
    // Parsed objects compare equal in whatever order their members were written, so the order has
    // to be looked up in the text.
    EXPECT_LT(put->find("\"args\""), put->find("\"command\"")) << "bytewise key order";
}

// `name` appears in the failure trace, and `flat` is the place where the new entry is expected.
struct OpenCodeLayoutCase {
    const char* name;
    std::string text;
    bool flat;
};

// A new entry goes flat into `mcp` only beside a server already written there (an object whose
// `type` is "local" or "remote") and when `mcp` has no `servers`; otherwise into `servers`.
TEST(MergeMcpEntry, OpenCodeGoesFlatOnlyBesideAServerWrittenFlat) {
    const Json entry = {{"type", "remote"}, {"url", "https://notes.example.com/mcp"}};
    const agents::Agent opencode = agent_of(AgentFormat::opencode);
    // The rows vary one condition at a time. `"flag": true` is not an object, and `"type": "sse"`
    // is an object of the wrong type, so neither counts as a server. The last row has a flat
    // server and a `servers` that is empty, and `servers` still wins.
    const std::vector<OpenCodeLayoutCase> cases = {
        {"a missing file", "", false},
        {"no mcp", "{\"theme\": \"dark\"}\n", false},
        {"an empty mcp", "{\"mcp\": {}}\n", false},
        {"mcp holding a setting alone", "{\"mcp\": {\"flag\": true}}", false},
        {"mcp holding an object of another type", "{\"mcp\": {\"x\": {\"type\": \"sse\"}}}", false},
        {"a flat local server", "{\"mcp\": {\"x\": {\"type\": \"local\", \"command\": [\"a\"]}}}",
         true},
        {"a flat remote server", "{mcp: {x: {type: 'remote', url: 'https://x.example'}}}", true},
        {"a flat server beside servers",
         "{\"mcp\": {\"x\": {\"type\": \"local\"}, \"servers\": {}}}", false},
    };
    for (const OpenCodeLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto put = merge_mcp_entry(c.text, opencode, server_entry_name, entry, false, true);
        ASSERT_TRUE(put) << put.error();
        const auto value = zuv::json::parse_value(*put, zuv::json::relaxed());
        ASSERT_TRUE(value) << *put;
        const Json& mcp = value->at("mcp");
        if (c.flat) {
            const Json expected = {
                {"type", "remote"}, {"url", "https://notes.example.com/mcp"}, {"enabled", true}};
            EXPECT_EQ(mcp.at(server_entry_name), expected) << *put;
            EXPECT_FALSE(mcp.contains("servers")) << *put;
            // OpenCode entries keep the order type, url, enabled. The bytewise order of the other
            // JSON formats would put `enabled` first.
            EXPECT_LT(put->find("\"url\""), put->find("\"enabled\"")) << *put;
        } else {
            EXPECT_EQ(mcp.at("servers").at(server_entry_name), entry) << *put;
            EXPECT_FALSE(mcp.contains(server_entry_name)) << *put;
        }
        EXPECT_LT(put->find("\"type\": \"remote\""), put->find("\"url\": \"https://notes")) << *put;
    }
}

// One text the editor must turn down, with the direction in which it is tried.
struct RefusalCase {
    AgentFormat format;
    std::string text;
    bool take_out;
    std::string error; // the whole text, or its start when it ends in ": "
};

TEST(MergeMcpEntry, RefusesWhatItCannotEdit) {
    const std::string commented = "{\n  // note\n  \"mcpServers\": {}\n}\n";
    // The strict formats refuse a comment or a trailing comma outright. The OpenCode rows have
    // bare keys, which are fine there, so those rows fail on the type of a value and not on
    // syntax. In the last TOML row the name must equal `server_entry_name`, or the removal would
    // not reach the string that stands where a table is needed.
    const std::vector<RefusalCase> cases = {
        {AgentFormat::json, commented, false, std::string(json_unreadable_prefix)},
        {AgentFormat::cursor, commented, true, std::string(json_unreadable_prefix)},
        {AgentFormat::antigravity, "{\"a\": 1,}", false, std::string(json_unreadable_prefix)},
        {AgentFormat::json, "[]", false, std::string(json_root_not_object_text)},
        {AgentFormat::json, "{\"mcpServers\": []}", false, std::string(invalid_json_servers_text)},
        {AgentFormat::json, "{\"mcpServers\": 1}", true, std::string(invalid_json_servers_text)},
        {AgentFormat::opencode, "[]", false, std::string(invalid_opencode_config_text)},
        {AgentFormat::opencode, "{mcp: 1}", false, std::string(invalid_opencode_mcp_text)},
        {AgentFormat::opencode, "{mcp: {servers: []}}", false,
         std::string(invalid_opencode_servers_text)},
        {AgentFormat::toml, "mcp_servers = 1\n", false, std::string(invalid_toml_servers_text)},
        {AgentFormat::toml, "a = = 1\n", false, std::string(toml_unreadable_prefix)},
        {AgentFormat::toml, "[mcp_servers]\nzuv-a1b2c3d4e5f60718 = \"x\"\n", true,
         std::string(server_not_table_text)},
    };
    const Json entry = {{"url", "https://notes.example.com/mcp"}};
    for (const RefusalCase& c : cases) {
        auto out = merge_mcp_entry(c.text, agent_of(c.format), server_entry_name, entry, c.take_out,
                                   false);
        // The message reads `*out` only after the assertion has failed, which is when a text
        // exists.
        ASSERT_FALSE(out) << c.text << " gave " << *out;
        // A text ending in ": " is followed by the parser's own words, which are not pinned. The
        // size check makes sure something does follow: the bare prefix alone would fail.
        if (c.error.ends_with(": ")) {
            EXPECT_TRUE(out.error().starts_with(c.error) && out.error().size() > c.error.size())
                << out.error();
        } else {
            EXPECT_EQ(out.error(), c.error) << c.text;
        }
    }
}

TEST(MergeMcpEntry, CodexComparesAUsersInlineTableLikeASection) {
    const Json entry = {{"args", {"-y", "pkg"}}, {"command", "npx"}};
    // The inline table has `command` before `args` and the entry has them the other way round, yet
    // they must compare equal. Its own `[mcp_servers]` header then stays, so the result reads as
    // an empty object.
    const std::string text =
        "[mcp_servers]\nzuv-a1b2c3d4e5f60718 = { command = \"npx\", args = [\"-y\", \"pkg\"] }\n";
    auto out =
        merge_mcp_entry(text, agent_of(AgentFormat::toml), server_entry_name, entry, true, false);
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(servers_read_by_agent(AgentFormat::toml, *out), Json::object());
    // `command` and `args` match, but `env` is one member more than the install wrote, and that is
    // enough to refuse the removal.
    const std::string extra = "[mcp_servers.zuv-a1b2c3d4e5f60718]\ncommand = \"npx\"\nargs = "
                              "[\"-y\", \"pkg\"]\nenv = { A = \"1\" }\n";
    auto refused =
        merge_mcp_entry(extra, agent_of(AgentFormat::toml), server_entry_name, entry, true, false);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), server_edited_text);
}

} // namespace
} // namespace zuv::installer
