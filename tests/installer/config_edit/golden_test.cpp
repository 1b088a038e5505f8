// The golden files: realistic configuration files of every agent dialect, each edit kind made
// on them and compared byte for byte with the expected output kept beside them.
//
// An output that differs (or an expected file that is missing) is written to
// <build>/config-edit-golden/ for a look; the expected files are only ever changed by hand.

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/config_edit/json_config.hpp"
#include "installer/config_edit/toml_document.hpp"
#include "json/case_name.hpp"
#include "json/document.hpp"
#include "support/project_folders.hpp"

namespace zuv::installer {
namespace {

using agents::AgentFormat;
using json::KeyPath;

// Points into the source tree, so the tests read the golden files themselves and not a copy in the
// build folder.
const std::filesystem::path golden_folder =
    zuv::testing::source_folder() / "tests/installer/config_edit/golden";

// Binary mode keeps carriage returns as they are, which the carriage-return cases depend on. A
// missing file gives nullopt, which stays distinct from an empty file's "".
std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // For an empty file this sets the fail bit of `text`, since nothing was inserted, but str()
    // still returns an empty string, so blank inputs work.
    text << in.rdbuf();
    return text.str();
}

// One edit written as data, so that a case can list its edits in order and a runner can replay
// them on an open document.
struct Step {
    // The first three kinds belong to the JSON runner and the last three to the TOML runner. Each
    // runner ends in a plain else, so a case must use only the kinds of its own format.
    enum class Kind { find_or_append_object, append, remove, put, take_out, drop_empty };
    Kind kind;
    // Keys from the root down to the object that holds `key`; empty means the root. The TOML kinds
    // leave it empty, as they work on the server table alone.
    KeyPath path;
    std::string key;
    std::string value; // JSON (members in the order written) or a TOML inline table
};

// This and the next five functions build steps, so that the cases below read as a list of edits.
// Each fills only the fields its kind uses.
Step object(KeyPath path, std::string key) {
    return {Step::Kind::find_or_append_object, std::move(path), std::move(key), ""};
}
Step append(KeyPath path, std::string key, std::string value) {
    return {Step::Kind::append, std::move(path), std::move(key), std::move(value)};
}
Step remove(KeyPath path, std::string key) {
    return {Step::Kind::remove, std::move(path), std::move(key), ""};
}
Step put(std::string name, std::string table) {
    return {Step::Kind::put, {}, std::move(name), std::move(table)};
}
Step take_out(std::string name) {
    return {Step::Kind::take_out, {}, std::move(name), ""};
}
Step drop_empty() {
    return {Step::Kind::drop_empty, {}, "", ""};
}

// The format picks the runner, and both file names are relative to the golden folder. `expected`
// may name the input file itself, for edits that must cancel out.
struct GoldenCase {
    std::string name;
    AgentFormat format;
    std::string input;
    std::vector<Step> steps;
    std::string expected;
};

// Makes gtest print the case name; the steps would only clutter a failure message.
void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

// A JSON text as the editor's input value, its members in the order written.
json::JsoncValue written_value(const json::Node& node) {
    // Objects are rebuilt member by member because nlohmann::json sorts its keys by default. An
    // entry written as type, url, enabled would come out as enabled, type, url and miss the
    // expected bytes.
    switch (node.kind) {
    case json::Kind::object: {
        std::vector<json::JsoncMember> members;
        for (const json::Member& member : node.members) {
            members.push_back({member.key, written_value(member.value)});
        }
        return json::JsoncValue::object(std::move(members));
    }
    // Arrays keep their order anyway, but their elements may be objects, so they take the same
    // route.
    case json::Kind::array: {
        std::vector<json::JsoncValue> items;
        for (const json::Node& element : node.elements) {
            items.push_back(written_value(element));
        }
        return json::JsoncValue::array(std::move(items));
    }
    default:
        // Only values without members or elements get here, so there is no order to lose on the
        // way through nlohmann.
        return json::to_jsonc_value(json::to_nlohmann(node));
    }
}

// Opens the text, makes the steps in order on the one document and returns the final text, or the
// error of the first thing that failed.
std::expected<std::string, std::string> edited_json(const GoldenCase& c, const std::string& text) {
    auto doc = open_json_config(c.format, text);
    if (!doc) {
        return std::unexpected(doc.error().to_string());
    }
    for (const Step& step : c.steps) {
        std::expected<void, std::string> done;
        if (step.kind == Step::Kind::find_or_append_object) {
            done = doc->find_or_append_object(step.path, step.key);
        } else if (step.kind == Step::Kind::append) {
            // value() throws if the step's text does not parse, so a mistyped case fails loudly.
            // The parsed document stays in a local because the conversion reads its nodes.
            const auto value = json::parse_document(step.value);
            done = doc->append_member(step.path, step.key, written_value(*value.value().root));
        } else {
            done = doc->remove_member(step.path, step.key);
        }
        // Stops at the first refusal, since later steps build on the earlier ones: an entry cannot
        // go into a map that was never made.
        if (!done) {
            return std::unexpected(done.error());
        }
    }
    return doc->text();
}

// The TOML counterpart of edited_json, with the same result and the same stop at the first error.
std::expected<std::string, std::string> edited_toml(const GoldenCase& c, const std::string& text) {
    auto doc = TomlDocument::open(text);
    if (!doc) {
        return std::unexpected(doc.error());
    }
    for (const Step& step : c.steps) {
        std::expected<void, std::string> done;
        if (step.kind == Step::Kind::put) {
            // An inline table is not a TOML document by itself, so it is parsed as the value of a
            // helper key and then taken out again. A step's value must therefore be an inline
            // table, as as_table() gives null for anything else.
            const toml::table holder = toml::parse("entry = " + step.value);
            done = doc->put_server(step.key, *holder["entry"].as_table());
        } else if (step.kind == Step::Kind::take_out) {
            done = doc->take_out_server(step.key);
        } else {
            // Takes neither key nor value; it concerns the server table that earlier steps have
            // emptied.
            done = doc->drop_empty_servers();
        }
        if (!done) {
            return std::unexpected(done.error());
        }
    }
    return doc->text();
}

class GoldenFiles : public ::testing::TestWithParam<GoldenCase> {};

// Runs a case's steps on its input and compares the bytes, so a change in indentation, comma or
// line end fails even when the meaning is the same.
TEST_P(GoldenFiles, EditToExactlyTheExpectedBytes) {
    const GoldenCase& c = GetParam();
    const auto input = read_file(golden_folder / c.input);
    ASSERT_TRUE(input) << c.input;
    const auto output =
        c.format == AgentFormat::toml ? edited_toml(c, *input) : edited_json(c, *input);
    ASSERT_TRUE(output) << output.error();
    const auto expected = read_file(golden_folder / c.expected);
    // A missing expected file is tested first, so the comparison never dereferences an empty
    // optional.
    if (!expected || *output != *expected) {
        // Keeps the subfolder of the expected file, for example
        // config-edit-golden/claude/blank.put.json, which is why the parent folders are created
        // first.
        const auto actual =
            zuv::testing::build_folder() / "config-edit-golden" / c.expected;
        std::filesystem::create_directories(actual.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when the message names it. Binary mode keeps the bytes comparable with the
        // golden file.
        std::ofstream(actual, std::ios::binary) << *output;
        FAIL() << c.expected << (expected ? " differs" : " is missing") << "; the output is in "
               << actual;
    }
    // opencode files may hold comments and trailing commas, and TOML is not JSON at all. For the
    // other formats this also catches an expected file that is not strict JSON itself, which a
    // byte comparison alone would accept.
    if (c.format != AgentFormat::opencode && c.format != AgentFormat::toml) {
        EXPECT_TRUE(json::parse_value(*output, json::strict())) << "strict JSON stays strict";
    }
}

// Sample entries shared by the cases. The JSON ones are parsed by edited_json and the TOML ones by
// edited_toml, so each has to stay valid in its own syntax.
const std::string stdio_json =
    R"({"args": ["/c", "npx", "-y", "@acme/notes-server"], "command": "cmd"})";
const std::string http_json = R"({"type": "http", "url": "https://notes.example.com/mcp"})";
const std::string toml_stdio = R"({ command = "npx", args = ["-y", "@acme/notes-server"] })";
const std::string toml_http = R"({ url = "https://notes.example.com/mcp" })";
const std::string app_server = "zuv-a1b2c3d4e5f60718";

// Most puts start with an object step, which makes the map when it is missing and otherwise finds
// it, so the same two steps suit a blank file and one that already has servers. Removals go from
// the inside outwards: the server, then `servers`, then `mcp`. The case that puts an entry and
// takes it out again names its input as the expected file, so the two edits must leave no trace.
INSTANTIATE_TEST_SUITE_P(
    Json, GoldenFiles,
    ::testing::Values(
        GoldenCase{"blank file gets an object and the map",
                   AgentFormat::json,
                   "claude/blank.json",
                   {object({}, "mcpServers"), append({"mcpServers"}, app_server, stdio_json)},
                   "claude/blank.put.json"},
        GoldenCase{"map appended, the projects' maps untouched",
                   AgentFormat::json,
                   "claude/claude.json",
                   {object({}, "mcpServers"), append({"mcpServers"}, app_server, http_json)},
                   "claude/claude.put.json"},
        GoldenCase{"entry after the last server",
                   AgentFormat::json,
                   "claude/claude-servers.json",
                   {object({}, "mcpServers"), append({"mcpServers"}, app_server, stdio_json)},
                   "claude/claude-servers.put.json"},
        GoldenCase{"entry taken out, the project's copy untouched",
                   AgentFormat::json,
                   "claude/claude-servers.json",
                   {remove({"mcpServers"}, "zuv-2d8b6f0e3c4a1957")},
                   "claude/claude-servers.take-out.json"},
        GoldenCase{"emptied map dropped",
                   AgentFormat::cursor,
                   "cursor/mcp.json",
                   {remove({"mcpServers"}, "zuv-7f3e2d1c0b9a8765"), remove({}, "mcpServers")},
                   "cursor/mcp.dropped.json"},
        GoldenCase{
            "carriage returns kept",
            AgentFormat::cursor,
            "cursor/mcp-crlf.json",
            {object({}, "mcpServers"),
             append({"mcpServers"}, app_server, R"({"url": "https://notes.example.com/mcp"})")},
            "cursor/mcp-crlf.put.json"},
        GoldenCase{"tabs kept",
                   AgentFormat::json,
                   "gemini/settings.json",
                   {object({}, "mcpServers"), append({"mcpServers"}, app_server, stdio_json)},
                   "gemini/settings.put.json"},
        GoldenCase{
            "four spaces kept",
            AgentFormat::antigravity,
            "antigravity/mcp_config.json",
            {object({}, "mcpServers"), append({"mcpServers"}, app_server,
                                              R"({"serverUrl": "https://notes.example.com/mcp"})")},
            "antigravity/mcp_config.put.json"},
        GoldenCase{"last entry taken out with the comma before it",
                   AgentFormat::antigravity,
                   "antigravity/mcp_config.json",
                   {remove({"mcpServers"}, "zuv-c39a1e5d7b20f846")},
                   "antigravity/mcp_config.take-out.json"},
        GoldenCase{
            "flat entry with the file's trailing comma",
            AgentFormat::opencode,
            "opencode/opencode.jsonc",
            {object({}, "mcp"),
             append(
                 {"mcp"}, app_server,
                 R"({"type": "remote", "url": "https://notes.example.com/mcp", "enabled": true})")},
            "opencode/opencode.put.jsonc"},
        GoldenCase{"flat entry put and taken out gives the file back",
                   AgentFormat::opencode,
                   "opencode/opencode.jsonc",
                   {append({"mcp"}, app_server,
                           R"({"type": "local", "command": ["npx", "-y", "x"], "enabled": true})"),
                    remove({"mcp"}, app_server)},
                   "opencode/opencode.jsonc"},
        GoldenCase{"nested entry taken out and the emptied maps dropped",
                   AgentFormat::opencode,
                   "opencode/nested.jsonc",
                   {remove({"mcp", "servers"}, "zuv-4e6a8c0b2d1f3957"), remove({"mcp"}, "servers"),
                    remove({}, "mcp")},
                   "opencode/nested.dropped.jsonc"},
        GoldenCase{
            "nested maps appended for a first entry",
            AgentFormat::opencode,
            "opencode/no-mcp.jsonc",
            {object({}, "mcp"), object({"mcp"}, "servers"),
             append(
                 {"mcp", "servers"}, app_server,
                 R"({"type": "local", "command": ["cmd", "/c", "npx", "-y", "@acme/notes-server"]})")},
            "opencode/no-mcp.put.jsonc"}),
    json::testing::CaseName{});

// A put needs no step for the table, because put_server finds the place by itself: a section, an
// inline table or the end of the file. Dropping is a step of its own and comes after the removals;
// in the inline case both `memory` and the other server go first, so that the table is empty by
// then. Some inputs serve several cases, which checks different edits against the same
// surroundings.
INSTANTIATE_TEST_SUITE_P(
    Toml, GoldenFiles,
    ::testing::Values(GoldenCase{"section after the last server section",
                                 AgentFormat::toml,
                                 "codex/config.toml",
                                 {put(app_server, toml_stdio)},
                                 "codex/config.put.toml"},
                      GoldenCase{"section with its env table taken out",
                                 AgentFormat::toml,
                                 "codex/config.toml",
                                 {take_out("github")},
                                 "codex/config.take-out.toml"},
                      GoldenCase{"section at the end",
                                 AgentFormat::toml,
                                 "codex/no-servers.toml",
                                 {put(app_server, toml_http)},
                                 "codex/no-servers.put.toml"},
                      GoldenCase{"member of an inline table put",
                                 AgentFormat::toml,
                                 "codex/inline.toml",
                                 {put(app_server, toml_http)},
                                 "codex/inline.put.toml"},
                      GoldenCase{"member of an inline table taken out",
                                 AgentFormat::toml,
                                 "codex/inline.toml",
                                 {take_out("zuv-5b1e0c9a77d2f304")},
                                 "codex/inline.take-out.toml"},
                      GoldenCase{
                          "emptied inline table dropped",
                          AgentFormat::toml,
                          "codex/inline.toml",
                          {take_out("memory"), take_out("zuv-5b1e0c9a77d2f304"), drop_empty()},
                          "codex/inline.dropped.toml"},
                      GoldenCase{"dotted keys in the root taken out",
                                 AgentFormat::toml,
                                 "codex/dotted.toml",
                                 {take_out("zuv-0c7d4e21a9b3f856")},
                                 "codex/dotted.take-out.toml"},
                      GoldenCase{"section after dotted keys and a header",
                                 AgentFormat::toml,
                                 "codex/dotted.toml",
                                 {put(app_server, toml_stdio)},
                                 "codex/dotted.put.toml"},
                      GoldenCase{"dotted keys under the server table taken out",
                                 AgentFormat::toml,
                                 "codex/servers-table.toml",
                                 {take_out("zuv-9a0f3b6c2d1e4857")},
                                 "codex/servers-table.take-out-dotted.toml"},
                      GoldenCase{"statement under the server table taken out",
                                 AgentFormat::toml,
                                 "codex/servers-table.toml",
                                 {take_out("zuv-e41c07b2a5d9f366")},
                                 "codex/servers-table.take-out-statement.toml"},
                      GoldenCase{"emptied server section dropped",
                                 AgentFormat::toml,
                                 "codex/app-servers.toml",
                                 {take_out("zuv-e41c07b2a5d9f366"), drop_empty()},
                                 "codex/app-servers.dropped.toml"},
                      GoldenCase{"carriage returns kept",
                                 AgentFormat::toml,
                                 "codex/crlf.toml",
                                 {put(app_server, toml_stdio)},
                                 "codex/crlf.put.toml"},
                      GoldenCase{"carriage returns kept when taken out",
                                 AgentFormat::toml,
                                 "codex/crlf.toml",
                                 {take_out("fetch")},
                                 "codex/crlf.take-out.toml"}),
    json::testing::CaseName{});

} // namespace
} // namespace zuv::installer
