#pragma once
// Whole-text parsing into a generic value (`nlohmann::json`) or into a document tree that keeps
// the byte span of every value and member (for layout-keeping edits of JSONC configuration files).
//
//   auto value = zuv::json::parse_value(text);                      // strict, depth 128
//   auto config = zuv::json::parse_value(text, zuv::json::relaxed()); // OpenCode's JSONC
//   if (!config) return "JSONC: " + config.error().to_string();
//
//   auto doc = zuv::json::parse_document(text, zuv::json::relaxed());
//   const zuv::json::Member* mcp = doc->root->find("mcp");
//   // mcp->span covers `"mcp": {...}`; mcp->value.span covers `{...}`; splice text there.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/error.hpp"
#include "json/reader.hpp"

namespace zuv::json {

struct Member;

// One value of a parsed document with its place in the text.
struct Node {
    Kind kind = Kind::null;
    Span span; // the value as written: "[" to "]", quote to quote, the number's literal
    bool boolean = false;
    std::string string;  // Kind::string: the decoded text
    std::string literal; // Kind::number: the literal as written (e.g. "0x1F" in relaxed mode)
    Number number;       // Kind::number: its classification (number.literal is not kept)
    std::vector<Node> elements;  // Kind::array, in order
    std::vector<Member> members; // Kind::object, in order, repeated keys included

    bool is_object() const { return kind == Kind::object; }
    bool is_array() const { return kind == Kind::array; }
    // The last member named `key` (relaxed documents may repeat keys), or nullptr.
    const Member* find(std::string_view key) const;
    Member* find(std::string_view key);
};

// One member of an object.
struct Member {
    std::string key;                  // decoded
    Span key_span;                    // the key token as written (quotes, if any, included)
    Span span;                        // from the key's first byte to the value's last byte
    std::optional<std::size_t> comma; // offset of the comma written after this member, if any
    Node value;
};

struct Document {
    // The top-level value; absent only in relaxed mode for a text that holds nothing but white
    // space and comments.
    std::optional<Node> root;
    // Relaxed mode: every comment of the text, in order (`//` up to its line feed, `/*` to
    // `*/`); a slash inside a string is none.
    std::vector<Span> comments;
};

// The whole text as one document; after the value only white space (and comments, relaxed)
// may follow. Strict mode refuses repeated keys; relaxed mode keeps them all.
[[nodiscard]] std::expected<Document, Error> parse_document(std::string_view text,
                                                            ParseOptions options = {});

// The whole text as one generic value. By the mode, strict refuses a repeated key ("duplicate
// field `k`") and relaxed keeps the last; `repeated` may say otherwise (keep_last: a strict
// reply read as "any JSON value"). Integers become number_unsigned / number_integer, every
// other number number_float (so 2^64 is a float, as serde_json holds it). In relaxed mode a
// text without a value gives a value that `is_discarded()`.
[[nodiscard]] std::expected<nlohmann::json, Error>
parse_value(std::string_view text, ParseOptions options = {},
            RepeatedKeys repeated = RepeatedKeys::by_mode);

// The plain value of a node (comments and the relaxed forms are gone; the last of repeated keys
// wins).
nlohmann::json to_nlohmann(const Node& node);

} // namespace zuv::json
