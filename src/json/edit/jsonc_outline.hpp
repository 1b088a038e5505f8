#pragma once
// The outline of a JSON or JSONC text along a path of keys: the whole text is read (every value
// checked by the reader, as a full parse checks it), but only the objects on the path are kept,
// with their members' keys, spans and commas. Values off the path keep their span and kind
// only. This is what the editing document needs to splice and to prove an edit, at the cost of
// a plain read, however large the rest of the file.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "json/error.hpp"
#include "json/reader.hpp"

namespace zuv::json {

using KeyPath = std::vector<std::string>;

struct OutlineMember {
    std::string key;                  // decoded
    Span key_span;                    // the key as written
    Span value;                       // the value as written
    Kind kind = Kind::null;           // the value's kind
    std::optional<std::size_t> comma; // the comma written after the member, if any
};

struct OutlineObject {
    Span span;                          // "{" to "}"
    std::vector<OutlineMember> members; // in order, repeated keys included

    // The last member named `key` (as the agents read repeated keys), or nullptr.
    const OutlineMember* find(std::string_view key) const;
};

struct Outline {
    std::optional<Kind> root; // none: a relaxed text without a value
    Span root_span;
    // objects[0] is the root object; objects[i + 1] the value of the last member named path[i]
    // of objects[i], as long as those are objects.
    std::vector<OutlineObject> objects;
};

// Reads the whole text (the reader's error when it does not read) and outlines it along `path`.
[[nodiscard]] std::expected<Outline, Error> read_outline(std::string_view text,
                                                         ParseOptions options, const KeyPath& path);

} // namespace zuv::json
