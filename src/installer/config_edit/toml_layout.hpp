#pragma once
// The statements of a TOML text with their byte spans: table headers, array-of-tables headers
// and key-value pairs (their values may span lines: multi-line strings, arrays, inline tables
// holding them), each with the lines it takes, its trailing comment included. Comments and
// blank lines between statements belong to no statement. Keys are decoded (quoted keys, escapes
// in basic-string keys, dotted keys), so `"mcp_servers"` and `mcp_servers` are the same path.
//
// The layout says where things are written; what they mean is toml++'s answer. The editor that
// uses both proves every edit by reading the new text with toml++, so a text this lexer
// follows wrongly is refused, never damaged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"

namespace zuv::installer {

using TomlPath = std::vector<std::string>;

// A member of an inline table: its key (relative to the table) and its text, key to value.
struct TomlInlineMember {
    TomlPath key;
    json::Span span;
};

struct TomlStatement {
    enum class Kind : std::uint8_t { table_header, array_header, key_value };

    Kind kind = Kind::key_value;
    TomlPath key;   // a header's table; a key-value pair's key as written
    TomlPath table; // a key-value pair: the table it is in (that of the header above it)
    // From the first byte of its first line to the end of its last line, the line break
    // included (or the end of the text).
    json::Span lines;
    json::Span value; // a key-value pair: its value
    bool inline_table = false;
    std::vector<TomlInlineMember> members; // the inline table's members, in order

    bool is_header() const { return kind != Kind::key_value; }
    // The key-value pair's key from the root: its table's path, then its key.
    TomlPath full_key() const;
};

struct TomlLayout {
    std::vector<TomlStatement> statements;
};

// The layout of a text that toml++ reads; none when this lexer cannot follow it.
std::optional<TomlLayout> toml_layout(std::string_view text);

// Whether `path` begins with `prefix`.
bool path_starts_with(const TomlPath& path, const TomlPath& prefix);

} // namespace zuv::installer
