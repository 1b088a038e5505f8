#pragma once
// The TOML editing document of Codex's `config.toml`: the whole text, in which one MCP server is
// put into `mcp_servers` or taken out of it while every other byte stays as it was (comments,
// order, spacing, the forms the user chose).
//
// toml++ answers what the text means (is there a `mcp_servers`, is it inline, which servers it
// holds) and locates an inline `mcp_servers`; the layout (toml_layout.hpp) tells where each
// statement is written, so every edit is a splice. Each edit proves itself before it is kept:
// the new text is read again with toml++ and must mean exactly the old document with the one
// server added or removed (or the empty `mcp_servers` dropped), and the bytes outside the
// spliced ranges must be unchanged; otherwise the edit is refused with `edit_refused_text` and
// the document stays as it was.
//
//   auto doc = TomlDocument::open(text);
//   toml::table entry{{"command", "npx"}, {"args", json_strings_to_toml(args)}};
//   ZUV_TRY(doc->put_server(name, entry));
//   write(doc->text());

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <toml++/toml.h>

#include "installer/config_edit/toml_layout.hpp"
#include "json/edit/splice.hpp"

namespace zuv::installer {

class TomlDocument {
public:
    // Reads `text` (an empty or white-space-only text is an empty document). Error: toml++'s
    // report, its description and the line and column where it was found.
    [[nodiscard]] static std::expected<TomlDocument, std::string> open(std::string_view text);

    const std::string& text() const { return text_; }
    const toml::table& table() const { return table_; }
    // What the text means, as toml_json_view gives it.
    const nlohmann::json& value() const { return value_; }
    // The splices of the last edit (empty before the first).
    const std::vector<json::Splice>& last_edit() const { return last_edit_; }

    // Puts `entry` into `mcp_servers` under `name`: as a new `[mcp_servers.<name>]` section
    // after the last section of `mcp_servers` (or at the end of the text when there is none),
    // or as `<name> = { … }` at the end of an inline `mcp_servers`. Refused when the name is
    // already there or `mcp_servers` is no table.
    [[nodiscard]] std::expected<void, std::string> put_server(std::string_view name,
                                                              const toml::table& entry);
    // Takes the server `name` out in whatever form it was written: its sections (header to
    // their last statement, and one blank line beside them), its statements
    // (`<name> = { … }` or dotted keys under `[mcp_servers]`, `mcp_servers.<name>.… = …` in the
    // root) or its members of an inline `mcp_servers`. A `mcp_servers` that only the server's own
    // statements made goes with them.
    [[nodiscard]] std::expected<void, std::string> take_out_server(std::string_view name);
    // Removes an empty `mcp_servers`: its `[mcp_servers]` section or its `mcp_servers = {}`
    // statement.
    [[nodiscard]] std::expected<void, std::string> drop_empty_servers();

private:
    TomlDocument(std::string text, toml::table table);

    bool defines_servers_itself() const;
    // The lines of the section whose header is statement `index`: header to its last
    // statement.
    json::Span section_lines(std::size_t index) const;
    // Sections to remove, those with only blank lines between them made one block, each block
    // with one blank line: the one before it, else the one after it.
    std::vector<json::Span> with_blank_line(std::vector<json::Span> sections) const;
    std::size_t section_end(std::size_t index) const;
    [[nodiscard]] bool commit(std::vector<json::Splice> splices);

    std::string text_;
    toml::table table_;
    std::optional<TomlLayout> layout_; // none when the lexer cannot follow the text: no edits
    nlohmann::json value_;
    std::string line_end_;
    std::vector<json::Splice> last_edit_;
};

} // namespace zuv::installer
