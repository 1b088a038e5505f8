#pragma once
// The JSON-with-comments editing document: the whole text of an agent's configuration file, in
// which single members are added and removed while every other byte stays as it was (comments,
// order, spacing, the relaxed forms of OpenCode's files). Strict documents stay strict JSON.
//
// Every edit proves itself before it is kept: the new text is read again, whole, with the same
// reader, and must mean exactly the old value with the one member added or removed: along the
// edited path the objects hold the same members, each unchanged member written with the same
// bytes as before (so read the same), the added member reading as the value given (compared
// with json_equal); and every byte outside the spliced ranges must be unchanged. An edit that
// fails the proof, or that does not fit the document (no object at the path, a member already
// there or missing), is refused with `edit_refused_text` and leaves the document as it was.
//
//   auto doc = JsoncDocument::open(text, relaxed());             // a blank text is "{}\n"
//   ZUV_TRY(doc->find_or_append_object({"mcp"}, "servers"));
//   ZUV_TRY(doc->append_member({"mcp", "servers"}, name, entry));
//   write(doc->text());
//
// Paths are keys from the root; each step takes the last member of that name, as the agents
// read repeated keys.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/edit/jsonc_outline.hpp"
#include "json/edit/jsonc_render.hpp"
#include "json/edit/jsonc_value.hpp"
#include "json/edit/splice.hpp"

namespace zuv::json {

class JsoncDocument {
public:
    // Reads `text` with `options`; a text of nothing but white space (space, tab, line feed,
    // carriage return) is edited as "{}" and a line feed. Errors: the reader's.
    [[nodiscard]] static std::expected<JsoncDocument, Error> open(std::string_view text,
                                                                  ParseOptions options);

    const std::string& text() const { return text_; }
    // The text's value as the agents read it (the last of repeated keys wins); discarded when a
    // relaxed text holds no value at all.
    nlohmann::json value() const;
    // The kind of the value at `path` (the root's for an empty path), or none when there is no
    // such value.
    std::optional<Kind> kind_at(const KeyPath& path) const;
    // The keys of the object at `path` in the order written (repeated keys once, where they
    // were last written); empty when there is no object there.
    std::vector<std::string> keys_at(const KeyPath& path) const;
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
    struct Change {
        std::string key;
        const JsoncValue* added = nullptr; // none: the key is removed
    };

    JsoncDocument(std::string text, ParseOptions options, Outline outline);

    // The outline along `path` when the object at its end exists (from the last reading when
    // that went along the path, else read again).
    std::optional<Outline> outline_to(const KeyPath& path) const;
    // Proves the splices against `before` (the outline along `path` of the current text) and
    // keeps the new text.
    [[nodiscard]] bool commit(std::vector<Splice> splices, const Outline& before,
                              const KeyPath& path, const Change& change);

    std::string text_;
    ParseOptions options_;
    JsoncStyle style_;
    std::vector<Splice> last_edit_;
    // The last reading of the text: the path it went along, and its outline.
    KeyPath read_path_;
    Outline read_;
};

// Whether the object at `path` of the document has no member at all (comments do not count);
// false when there is no object there.
bool jsonc_object_is_empty(const JsoncDocument& document, const KeyPath& path);

} // namespace zuv::json
