// The JSON-with-comments editing document: splices at the spans of the text's outline, each edit
// proven by reading the whole new text again.

#include "json/edit/jsonc_document.hpp"

#include <algorithm>
#include <unordered_map>

#include "json/document.hpp"
#include "json/edit/edit_refusal.hpp"
#include "json/edit/text_lines.hpp"
#include "json/equal.hpp"

namespace zuv::json {
namespace {

using Json = nlohmann::json;

// The most lines looked at to find the text's indent unit.
constexpr std::size_t indent_search_lines = 2000;

// From `at` on: the spaces, tabs and comments that stay on the same line (a block comment that
// crosses a line break does not). The place where they stop.
std::size_t skip_line_rest(std::string_view text, std::size_t at, bool comments) {
    const std::size_t n = text.size();
    while (at < n) {
        const char c = text[at];
        if (c == ' ' || c == '\t') {
            ++at;
            continue;
        }
        if (comments && c == '/' && at + 1 < n && text[at + 1] == '/') {
            // A line comment runs up to its line break, or to the end of the text when none
            // follows; the break itself is left for the caller to test with line_break_at.
            return std::min(text.find_first_of("\r\n", at), n);
        }
        if (comments && c == '/' && at + 1 < n && text[at + 1] == '*') {
            const std::size_t close = text.find("*/", at + 2);
            // A block comment that is unclosed or spans lines stops the scan at its opening slash,
            // so callers see no line break there and do not treat the rest of the line as free.
            if (close == std::string_view::npos ||
                has_line_break(text.substr(at, close + 2 - at))) {
                return at;
            }
            at = close + 2;
            continue;
        }
        // Any other character ends the rest of the line, such as a line break, a closing brace or
        // the next key. With comments off, a slash does too.
        return at;
    }
    return at;
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    return at;
}

// The end of the last comment between `begin` and `end` (a stretch of white space and comments
// only), or `begin` when there is none.
std::size_t last_comment_end(std::string_view text, std::size_t begin, std::size_t end) {
    std::size_t last = begin;
    std::size_t at = begin;
    while (at < end) {
        if (text.substr(at, 2) == "//") {
            at = std::min(text.find_first_of("\r\n", at), end);
            last = at;
        } else if (text.substr(at, 2) == "/*") {
            at = std::min(text.find("*/", at + 2) + 2, end);
            last = at;
        } else {
            ++at;
        }
    }
    return last;
}

// Whether the text between a key and its value is a colon with spaces or tabs only.
bool plain_colon(std::string_view between) {
    // There must be exactly one colon with nothing but blanks around it, so the result can be
    // copied as a separator: ": " passes, while a comment or line break beside the colon does not.
    const std::size_t colon = between.find(':');
    return colon != std::string_view::npos &&
           between.find_first_not_of(" \t:") == std::string_view::npos &&
           between.find(':', colon + 1) == std::string_view::npos;
}

// One level of indent as the text writes it: the first line indented deeper than the line
// before it (blank lines aside) gives the difference.
std::string indent_unit(std::string_view text) {
    std::optional<std::string_view> previous;
    std::size_t at = 0;
    for (std::size_t lines = 0; at < text.size() && lines < indent_search_lines; ++lines) {
        const std::string_view indent = line_indent(text, at);
        const std::size_t content = at + indent.size();
        std::size_t end = text.find_first_of("\r\n", at);
        end = end == std::string_view::npos ? text.size() : end;
        // Lines of white space only are passed over without becoming the line to compare with, so
        // stray blanks on them do not count as indent.
        if (content < end) {
            // The deeper indent must begin with the shallower one, so a change from spaces to tabs
            // gives no unit. Indents of two and then six spaces give a unit of four.
            if (previous && indent.size() > previous->size() && indent.starts_with(*previous)) {
                return std::string(indent.substr(previous->size()));
            }
            previous = indent;
        }
        // line_break_at gives the length of the break, zero at the end of the text; no progress
        // then ends the loop.
        at = end + line_break_at(text, end);
        if (at == end) {
            break;
        }
    }
    return "  ";
}

JsoncStyle text_style(std::string_view text, const Outline& outline) {
    JsoncStyle style;
    style.line_end = std::string(line_ending_of(text));
    style.one_line = !has_line_break(text);
    style.unit = indent_unit(text);
    // Only the root object's members are looked at, and the first with a plain colon sets the
    // style. If none has one, the default colon of JsoncStyle stays.
    if (!outline.objects.empty()) {
        for (const OutlineMember& member : outline.objects.front().members) {
            const std::string_view between =
                text.substr(member.key_span.end, member.value.begin - member.key_span.end);
            if (plain_colon(between)) {
                style.colon = std::string(between);
                break;
            }
        }
    }
    // A blank after the colon is taken to mean a blank after commas as well: "a": 1 gives ", " and
    // "a":1 gives ",". The colon must not be empty, since back() reads its last character.
    style.comma = style.colon.back() == ':' ? "," : ", ";
    return style;
}

// The value a new member holds once read back, its numbers read by the strict reader.
std::expected<Json, Error> expected_value(const JsoncValue& value) {
    switch (value.kind) {
    case JsoncValue::Kind::null:
        return nullptr;
    case JsoncValue::Kind::boolean:
        return value.boolean;
    case JsoncValue::Kind::number: {
        // The number's text is parsed as a whole JSON value, so "true" gets through the parser and
        // is turned away by the kind check below.
        auto number = parse_value(value.text, strict());
        if (!number) {
            return std::unexpected(number.error());
        }
        if (!number->is_number()) {
            return std::unexpected(Error{.message = "not a number"});
        }
        return std::move(*number);
    }
    case JsoncValue::Kind::string:
        return value.text;
    case JsoncValue::Kind::array: {
        Json out = Json::array();
        for (const JsoncValue& item : value.items) {
            auto converted = expected_value(item);
            if (!converted) {
                return converted;
            }
            out.push_back(std::move(*converted));
        }
        return out;
    }
    case JsoncValue::Kind::object: {
        Json out = Json::object();
        for (const JsoncMember& member : value.members) {
            auto converted = expected_value(member.value);
            if (!converted) {
                return converted;
            }
            // With a repeated key in the given value the last one wins.
            out[member.key] = std::move(*converted);
        }
        return out;
    }
    }
    return nullptr;
}

// The members the agents read: the last of each key.
std::unordered_map<std::string_view, const OutlineMember*>
read_members(const OutlineObject& object) {
    std::unordered_map<std::string_view, const OutlineMember*> members;
    // Later members overwrite earlier ones, so the map's size counts distinct keys, which commit
    // relies on. The pointers lead into the object, so the map must not outlive it.
    for (const OutlineMember& member : object.members) {
        members[member.key] = &member;
    }
    return members;
}

} // namespace

bool jsonc_object_is_empty(const JsoncDocument& document, const KeyPath& path) {
    // Both tests are needed: keys_at also gives an empty list when there is no object at the path.
    return document.kind_at(path) == Kind::object && document.keys_at(path).empty();
}

// Members are initialised in the order the class declares them. text_ must come before style_,
// which reads it, and read_ must come last because it moves the outline that text_style still
// needs.
JsoncDocument::JsoncDocument(std::string text, ParseOptions options, Outline outline)
    : text_(std::move(text)), options_(options), style_(text_style(text_, outline)),
      read_(std::move(outline)) {}

std::expected<JsoncDocument, Error> JsoncDocument::open(std::string_view text,
                                                        ParseOptions options) {
    std::string kept(is_white_space(text) ? std::string_view("{}\n") : text);
    // The outline is read along the empty path, which matches the empty read_path_ of a new
    // document, so outline_to can answer for the root without reading again.
    const auto outline = read_outline(kept, options, {});
    if (!outline) {
        return std::unexpected(outline.error());
    }
    return JsoncDocument(std::move(kept), options, std::move(*outline));
}

nlohmann::json JsoncDocument::value() const {
    Reader reader(text_, options_);
    Json value(Json::value_t::discarded);
    // Reading with keep_last takes the last of repeated keys in strict mode as well, where the
    // default would refuse them. A failed read gives a discarded value rather than an error.
    if ((reader.is_relaxed() && reader.at_end()) ||
        !reader.read_value(value, RepeatedKeys::keep_last)) {
        return Json(Json::value_t::discarded);
    }
    return value;
}

std::optional<Outline> JsoncDocument::outline_to(const KeyPath& path) const {
    // The last reading serves any path that is a beginning of its own. After reading along {"mcp",
    // "servers"}, a request for {"mcp"} gets the first two objects: the root and the one under
    // "mcp".
    if (read_path_.size() >= path.size() &&
        std::equal(path.begin(), path.end(), read_path_.begin())) {
        // The objects along a path do not depend on where the path goes on from there.
        if (read_.objects.size() < path.size() + 1) {
            return std::nullopt;
        }
        Outline outline;
        outline.root = read_.root;
        outline.root_span = read_.root_span;
        outline.objects.assign(read_.objects.begin(), read_.objects.begin() + path.size() + 1);
        return outline;
    }
    // Another path costs a full reading of the text, and the result is not kept, as only commit
    // replaces read_.
    auto outline = read_outline(text_, options_, path);
    if (!outline || outline->objects.size() != path.size() + 1) {
        return std::nullopt;
    }
    return std::move(*outline);
}

std::optional<Kind> JsoncDocument::kind_at(const KeyPath& path) const {
    if (path.empty()) {
        return read_.root;
    }
    // The value itself need not be an object, so the outline goes only to its parent and the kind
    // comes from the member there.
    const KeyPath parent(path.begin(), path.end() - 1);
    const auto outline = outline_to(parent);
    if (!outline) {
        return std::nullopt;
    }
    const OutlineMember* member = outline->objects.back().find(path.back());
    return member != nullptr ? std::optional(member->kind) : std::nullopt;
}

std::vector<std::string> JsoncDocument::keys_at(const KeyPath& path) const {
    const auto outline = outline_to(path);
    std::vector<std::string> keys;
    if (!outline) {
        return keys;
    }
    const OutlineObject& object = outline->objects.back();
    for (const OutlineMember& member : object.members) {
        // find gives the last member of a name, so comparing addresses drops the earlier ones:
        // {"a":1,"b":2,"a":3} yields b, then a.
        if (object.find(member.key) == &member) {
            keys.push_back(member.key);
        }
    }
    return keys;
}

bool JsoncDocument::commit(std::vector<Splice> splices, const Outline& before, const KeyPath& path,
                           const Change& change) {
    if (!splices_fit(splices, text_.size())) {
        return false;
    }
    std::string after = apply_splices(text_, splices);
    if (!keeps_outside(text_, after, splices)) {
        return false;
    }
    // The whole new text, read again; along the new member too when it is an object, where the
    // next edit is likely to go.
    KeyPath read_path = path;
    // Reading along a new object leaves its outline in read_, so appending into it next, as after
    // find_or_append_object, needs no extra reading first.
    if (change.added != nullptr && change.added->kind == JsoncValue::Kind::object) {
        read_path.push_back(change.key);
    }
    auto outline = read_outline(after, options_, read_path);
    // The test is for too few objects, not for an exact number, because the longer read path may
    // add one more.
    if (!outline || outline->objects.size() < path.size() + 1) {
        return false;
    }
    // Along the path the same members, each written as before; at the end exactly the change.
    for (std::size_t level = 0; level <= path.size(); ++level) {
        const bool target = level == path.size();
        const auto old_members = read_members(before.objects[level]);
        const auto new_members = read_members(outline->objects[level]);
        const bool adds = target && change.added != nullptr;
        const bool removes = target && change.added == nullptr;
        // Distinct keys are counted: adding to three must give four (4 + 0 = 3 + 1). Removing one
        // copy of a repeated key leaves three of three, and 3 + 1 is not 3, so that edit is
        // refused.
        if (new_members.size() + (removes ? 1 : 0) != old_members.size() + (adds ? 1 : 0)) {
            return false;
        }
        for (const auto& [key, member] : new_members) {
            if (target && key == change.key) {
                if (!adds || old_members.contains(key)) {
                    return false;
                }
                // The added member is compared by meaning, not by bytes: its slice of the new text
                // is parsed with the document's own options and set against the value that was
                // asked for.
                const auto read = parse_value(member->value.of(after), options_);
                const auto wanted = expected_value(*change.added);
                if (!read || !wanted || !json_equal(*read, *wanted)) {
                    return false;
                }
                continue;
            }
            const auto old = old_members.find(key);
            if (old == old_members.end()) {
                return false;
            }
            // The value on the way to the target has to differ in bytes, since the edit lies
            // inside it. It is skipped here and its members are checked at the next level.
            const bool descends = !target && key == path[level];
            if (!descends && old->second->value.of(text_) != member->value.of(after)) {
                return false;
            }
        }
        // Only removal needs this check. For an addition the count is one higher and the loop
        // found the other keys among the old ones, so the extra key can only be the changed one.
        if (removes && (new_members.contains(change.key) || !old_members.contains(change.key))) {
            return false;
        }
    }
    // Nothing of the document changes before this point, so a refusal leaves it whole. Text, path
    // and outline must be replaced together, as the outline's spans are offsets into this text.
    // style_ stays as it was found on opening.
    text_ = std::move(after);
    last_edit_ = std::move(splices);
    read_path_ = std::move(read_path);
    read_ = std::move(*outline);
    return true;
}

std::expected<void, std::string>
JsoncDocument::append_member(const KeyPath& path, std::string_view key, const JsoncValue& value) {
    const auto outline = outline_to(path);
    if (!outline || outline->objects.back().find(key) != nullptr) {
        return edit_refused();
    }
    const OutlineObject& object = outline->objects.back();
    const std::string_view text = text_;
    const bool relaxed = options_.mode == Mode::relaxed;
    std::vector<Splice> splices;
    if (!object.members.empty()) {
        const OutlineMember& last = object.members.back();
        JsoncStyle style = style_;
        const std::string_view between =
            text.substr(last.key_span.end, last.value.begin - last.key_span.end);
        // The last member's own colon wins over the document's style, so the new member looks like
        // its neighbour.
        if (plain_colon(between)) {
            style.colon = std::string(between);
            style.comma = style.colon.back() == ':' ? "," : ", ";
        }
        const bool trailing_comma = last.comma.has_value();
        const std::size_t after = trailing_comma ? *last.comma + 1 : last.value.end;
        // The missing comma is a splice of its own, directly behind the value, because the member
        // may go further on, behind a comment. When both land at the same offset, this one has to
        // be listed first.
        if (!trailing_comma) {
            splices.push_back({last.value.end, last.value.end, ","});
        }
        std::string added;
        if (!has_line_break(object.span.of(text))) {
            // An object on one line gets its new member on that line.
            style.one_line = true;
            // The comma itself is already in the text or in the splice above, so only the blank
            // after it is taken from the style: {"a": 1} gets "," and then a space before the new
            // key.
            added = style.comma.substr(1);
            render_jsonc_member(added, key, value, style, "");
            added += trailing_comma ? "," : "";
            splices.push_back({after, after, std::move(added)});
        } else {
            std::string indent;
            // The search runs from the last member back to one that begins its line; members that
            // share a line with others say nothing about indent.
            for (auto it = object.members.rbegin(); it != object.members.rend(); ++it) {
                if (starts_line(text, it->key_span.begin)) {
                    indent = line_indent(text, it->key_span.begin);
                    break;
                }
            }
            if (indent.empty()) {
                indent = std::string(line_indent(text, object.span.begin)) + style_.unit;
            }
            // With "a": 1 // note, the comma goes behind the 1 and the new line behind the note,
            // so the note stays beside its member. If something else follows on the line, such as
            // the closing brace, the member goes directly behind the value or its comma.
            const std::size_t stop = skip_line_rest(text, after, relaxed);
            const std::size_t at = line_break_at(text, stop) > 0 ? stop : after;
            added = style.line_end + indent;
            render_jsonc_member(added, key, value, style, indent);
            added += trailing_comma ? "," : "";
            splices.push_back({at, at, std::move(added)});
        }
    } else {
        const std::size_t inside = object.span.begin + 1;
        const std::size_t close = object.span.end - 1;
        const std::string indent(line_indent(text, object.span.begin));
        const std::string inner = indent + style_.unit;
        std::string added;
        // The white space between the braces is replaced as a whole. A blank text opened as "{}"
        // and a line feed is not one_line, so its first member gets its own line, one unit deep,
        // and the brace moves to the line below.
        if (is_white_space(text.substr(inside, close - inside))) {
            if (!style_.one_line) {
                added = style_.line_end + inner;
            }
            render_jsonc_member(added, key, value, style_, inner);
            if (!style_.one_line) {
                added += style_.line_end + indent;
            }
            splices.push_back({inside, close, std::move(added)});
        } else {
            // Comments inside: the member goes after the last of them.
            const std::size_t at = last_comment_end(text, inside, close);
            // A single blank is enough in a one-line text: the comment there must be a block
            // comment, as a line comment would have swallowed the closing brace.
            added = style_.one_line ? " " : style_.line_end + inner;
            render_jsonc_member(added, key, value, style_, inner);
            // If a line break already stands between the comment and the brace, it now follows the
            // member, and adding another would leave an empty line.
            if (!style_.one_line && !has_line_break(text.substr(at, close - at))) {
                added += style_.line_end + indent;
            }
            splices.push_back({at, at, std::move(added)});
        }
    }
    if (!commit(std::move(splices), *outline, path, {std::string(key), &value})) {
        return edit_refused();
    }
    return {};
}

std::expected<void, std::string> JsoncDocument::find_or_append_object(const KeyPath& path,
                                                                      std::string_view key) {
    const auto outline = outline_to(path);
    if (!outline) {
        return edit_refused();
    }
    if (const OutlineMember* member = outline->objects.back().find(key)) {
        if (member->kind != Kind::object) {
            return edit_refused();
        }
        return {};
    }
    return append_member(path, key, JsoncValue::object({}));
}

std::expected<void, std::string> JsoncDocument::remove_member(const KeyPath& path,
                                                              std::string_view key) {
    const auto outline = outline_to(path);
    if (!outline) {
        return edit_refused();
    }
    const OutlineObject& object = outline->objects.back();
    const OutlineMember* member = object.find(key);
    if (member == nullptr) {
        return edit_refused();
    }
    const std::string_view text = text_;
    const bool relaxed = options_.mode == Mode::relaxed;
    // find returns a pointer into this vector, so subtracting its start gives the index, even
    // among members with the same key.
    const std::size_t index = static_cast<std::size_t>(member - object.members.data());
    const bool is_last = index + 1 == object.members.size();

    // The member itself: its line when it stands alone there, else its text and its comma.
    const std::size_t begin = member->key_span.begin;
    const std::size_t after = member->comma ? *member->comma + 1 : member->value.end;
    const std::size_t stop = skip_line_rest(text, after, relaxed);
    Splice removal;
    // The whole line goes only if the member begins it and nothing but blanks and comments follows
    // up to a line break. A comment on that line goes with it.
    if (starts_line(text, begin) && line_break_at(text, stop) > 0) {
        removal = {line_begin(text, begin), stop + line_break_at(text, stop), ""};
    } else {
        // Blanks are skipped only after a comma: removing "a" from {"a": 1, "b": 2} gives {"b":
        // 2}, while without a comma the blank before a closing brace stays.
        removal = {begin, member->comma ? skip_blanks(text, after) : after, ""};
    }

    std::vector<Splice> splices;
    const OutlineMember* before = index > 0 ? &object.members[index - 1] : nullptr;
    // If the removed last member had a trailing comma, the comma before it stays and becomes the
    // trailing one, so the habit of the file is kept.
    if (is_last && !member->comma && before != nullptr && before->comma) {
        // The member before becomes the last: its comma goes too.
        const std::size_t comma = *before->comma;
        const std::string_view gap = text.substr(comma + 1, removal.begin - comma - 1);
        if (gap.find_first_not_of(" \t") == std::string_view::npos) {
            // On one line the two cuts join: in {"a": 1, "b": 2} the removal of "b" starts at
            // offset 9 and is moved back to the comma at 7, leaving {"a": 1}.
            removal.begin = comma;
        } else {
            // A line break or comment between the comma and the member has to stay, so the comma
            // is cut alone. It lies before the removal and is therefore listed first.
            splices.push_back({comma, comma + 1, ""});
        }
    }
    const std::size_t inside = object.span.begin + 1;
    const std::size_t close = object.span.end - 1;
    // Only an object that held this one member and white space closes up to {}. A comment left
    // inside keeps its text and the space around it.
    if (object.members.size() == 1 && is_white_space(text.substr(inside, removal.begin - inside)) &&
        is_white_space(text.substr(removal.end, close - removal.end))) {
        removal = {inside, close, ""};
    }
    splices.push_back(std::move(removal));
    // A null value marks a removal. A key written twice is refused in commit, since the earlier
    // copy would still be there.
    if (!commit(std::move(splices), *outline, path, {std::string(key), nullptr})) {
        return edit_refused();
    }
    return {};
}

} // namespace zuv::json
