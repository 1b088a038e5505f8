#pragma once
// The JSON-with-comments editing document: the whole text of an agent's configuration file, in
// which single members are added and removed while every other byte stays as it was (comments,
// order, spacing, the relaxed forms of OpenCode's files). Strict documents stay strict JSON.
//
// Every edit proves itself before it is kept: the new text is read again with the same reader
// and must give exactly the old value with the one member added or removed, and every byte
// outside the spliced ranges must be unchanged. An edit that fails the proof, or that does not
// fit the document (no object at the path, a member already there or missing), is refused with
// `edit_refused_text` and leaves the document as it was.
//
//   auto doc = JsoncDocument::open(text, relaxed());             // a blank text is "{}\n"
//   ZUV_TRY(doc->find_or_append_object({"mcp"}, "servers"));
//   ZUV_TRY(doc->append_member({"mcp", "servers"}, name, entry));
//   write(doc->text());
//
// Paths are keys from the root; each step takes the last member of that name, as the agents
// read repeated keys.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/document.hpp"
#include "json/edit/jsonc_render.hpp"
#include "json/edit/jsonc_value.hpp"
#include "json/edit/splice.hpp"

namespace zuv::json {

using KeyPath = std::vector<std::string>;

class JsoncDocument {
public:
    // Reads `text` with `options`; a text of nothing but white space (space, tab, line feed,
    // carriage return) is edited as "{}" and a line feed. Errors: the reader's.
    [[nodiscard]] static std::expected<JsoncDocument, Error> open(std::string_view text,
                                                                  ParseOptions options);

    const std::string& text() const { return text_; }
    // The root as the agents read it (the last of repeated keys wins); discarded when a relaxed
    // text holds no value at all.
    const nlohmann::json& value() const { return value_; }
    // The node at `path` (the root for an empty path), or nullptr.
    const Node* find(const KeyPath& path) const;
    // The splices of the last edit that changed the text (empty before the first).
    const std::vector<Splice>& last_edit() const { return last_edit_; }
    const JsoncStyle& style() const { return style_; }

    // Appends `key: value` after the last member of the object at `path`: on a line of its own
    // in the indentation of its siblings (or one unit deeper than the object's line), a comma
    // added after the member before it unless it has one, a trailing comma when the member
    // before it had one. Refused when the key is already there.
    [[nodiscard]] std::expected<void, std::string>
    append_member(const KeyPath& path, std::string_view key, const JsoncValue& value);
    // Nothing when the object at `path` already has an object under `key`; else appends an empty
    // one. Refused when `key` holds another kind of value.
    [[nodiscard]] std::expected<void, std::string> find_or_append_object(const KeyPath& path,
                                                                         std::string_view key);
    // Removes the member `key` of the object at `path` with its comma (or the comma before it,
    // when it was the last), with its line when it stands alone there: the indentation, and the
    // white space and comments after it on that line. An object left with nothing but white
    // space becomes "{}". Refused when the key is missing or repeated.
    [[nodiscard]] std::expected<void, std::string> remove_member(const KeyPath& path,
                                                                 std::string_view key);

private:
    JsoncDocument(std::string text, ParseOptions options, Document document, nlohmann::json value);

    const Node* find_object(const KeyPath& path) const;
    nlohmann::json* value_object(const KeyPath& path);
    // Proves and keeps the new text; `value_` already holds the expected value.
    [[nodiscard]] bool commit(std::vector<Splice> splices);

    std::string text_;
    ParseOptions options_;
    Document document_;
    nlohmann::json value_;
    JsoncStyle style_;
    std::vector<Splice> last_edit_;
};

// Whether an object of the document has no member at all (comments do not count).
bool jsonc_object_is_empty(const Node& object);

} // namespace zuv::json
