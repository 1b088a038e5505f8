// The JSON-with-comments editing document: splices at the spans of the parsed text, each edit
// proven by reading the new text again.

#include "json/edit/jsonc_document.hpp"

#include <deque>

#include "json/edit/edit_refusal.hpp"
#include "json/edit/text_lines.hpp"
#include "json/equal.hpp"

namespace zuv::json {
namespace {

using Json = nlohmann::json;

// The most containers looked at to find the document's indent unit.
constexpr std::size_t indent_search_limit = 4096;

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
            return std::min(text.find_first_of("\r\n", at), n);
        }
        if (comments && c == '/' && at + 1 < n && text[at + 1] == '*') {
            const std::size_t close = text.find("*/", at + 2);
            if (close == std::string_view::npos ||
                has_line_break(text.substr(at, close + 2 - at))) {
                return at;
            }
            at = close + 2;
            continue;
        }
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
    const std::size_t colon = between.find(':');
    return colon != std::string_view::npos &&
           between.find_first_not_of(" \t:") == std::string_view::npos &&
           between.find(':', colon + 1) == std::string_view::npos;
}

// One level of indent as the document writes it: the first child, anywhere in the document,
// that begins its line indented deeper than its container's line gives the difference.
std::string indent_unit(std::string_view text, const Node& root) {
    std::deque<const Node*> queue{&root};
    std::size_t looked = 0;
    while (!queue.empty() && looked++ < indent_search_limit) {
        const Node& node = *queue.front();
        queue.pop_front();
        const std::string_view outer = line_indent(text, node.span.begin);
        const auto unit_before = [&](std::size_t child) -> std::string_view {
            if (!starts_line(text, child)) {
                return {};
            }
            const std::string_view inner = line_indent(text, child);
            if (inner.size() <= outer.size() || !inner.starts_with(outer)) {
                return {};
            }
            return inner.substr(outer.size());
        };
        for (const Member& member : node.members) {
            if (const std::string_view unit = unit_before(member.key_span.begin); !unit.empty()) {
                return std::string(unit);
            }
            queue.push_back(&member.value);
        }
        for (const Node& element : node.elements) {
            if (const std::string_view unit = unit_before(element.span.begin); !unit.empty()) {
                return std::string(unit);
            }
            queue.push_back(&element);
        }
    }
    return "  ";
}

JsoncStyle document_style(std::string_view text, const Document& document) {
    JsoncStyle style;
    style.line_end = std::string(line_ending_of(text));
    style.one_line = !has_line_break(text);
    if (!document.root) {
        return style;
    }
    style.unit = indent_unit(text, *document.root);
    for (const Member& member : document.root->members) {
        const std::string_view between =
            text.substr(member.key_span.end, member.value.span.begin - member.key_span.end);
        if (plain_colon(between)) {
            style.colon = std::string(between);
            break;
        }
    }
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
            out[member.key] = std::move(*converted);
        }
        return out;
    }
    }
    return nullptr;
}

} // namespace

bool jsonc_object_is_empty(const Node& object) {
    return object.is_object() && object.members.empty();
}

JsoncDocument::JsoncDocument(std::string text, ParseOptions options, Document document,
                             nlohmann::json value)
    : text_(std::move(text)), options_(options), document_(std::move(document)),
      value_(std::move(value)), style_(document_style(text_, document_)) {}

std::expected<JsoncDocument, Error> JsoncDocument::open(std::string_view text,
                                                        ParseOptions options) {
    std::string kept(is_white_space(text) ? std::string_view("{}\n") : text);
    auto document = parse_document(kept, options);
    if (!document) {
        return std::unexpected(document.error());
    }
    Json value = document->root ? to_nlohmann(*document->root) : Json(Json::value_t::discarded);
    return JsoncDocument(std::move(kept), options, std::move(*document), std::move(value));
}

const Node* JsoncDocument::find(const KeyPath& path) const {
    if (!document_.root) {
        return nullptr;
    }
    const Node* node = &*document_.root;
    for (const std::string& key : path) {
        const Member* member = node->is_object() ? node->find(key) : nullptr;
        if (member == nullptr) {
            return nullptr;
        }
        node = &member->value;
    }
    return node;
}

const Node* JsoncDocument::find_object(const KeyPath& path) const {
    const Node* node = find(path);
    return node != nullptr && node->is_object() ? node : nullptr;
}

nlohmann::json* JsoncDocument::value_object(const KeyPath& path) {
    Json* value = &value_;
    for (const std::string& key : path) {
        if (!value->is_object()) {
            return nullptr;
        }
        const auto member = value->find(key);
        if (member == value->end()) {
            return nullptr;
        }
        value = &*member;
    }
    return value->is_object() ? value : nullptr;
}

bool JsoncDocument::commit(std::vector<Splice> splices) {
    if (!splices_fit(splices, text_.size())) {
        return false;
    }
    std::string after = apply_splices(text_, splices);
    if (!keeps_outside(text_, after, splices)) {
        return false;
    }
    auto document = parse_document(after, options_);
    if (!document || !document->root) {
        return false;
    }
    Json value = to_nlohmann(*document->root);
    if (!json_equal(value, value_)) {
        return false;
    }
    text_ = std::move(after);
    document_ = std::move(*document);
    value_ = std::move(value);
    last_edit_ = std::move(splices);
    return true;
}

std::expected<void, std::string>
JsoncDocument::append_member(const KeyPath& path, std::string_view key, const JsoncValue& value) {
    const Node* object = find_object(path);
    Json* target = value_object(path);
    if (object == nullptr || target == nullptr || target->contains(key)) {
        return edit_refused();
    }
    auto added = expected_value(value);
    if (!added) {
        return edit_refused();
    }

    const std::string_view text = text_;
    const bool relaxed = options_.mode == Mode::relaxed;
    std::vector<Splice> splices;
    if (!object->members.empty()) {
        const Member& last = object->members.back();
        JsoncStyle style = style_;
        const std::string_view between =
            text.substr(last.key_span.end, last.value.span.begin - last.key_span.end);
        if (plain_colon(between)) {
            style.colon = std::string(between);
            style.comma = style.colon.back() == ':' ? "," : ", ";
        }
        const bool trailing_comma = last.comma.has_value();
        const std::size_t after = trailing_comma ? *last.comma + 1 : last.value.span.end;
        if (!trailing_comma) {
            splices.push_back({last.value.span.end, last.value.span.end, ","});
        }
        std::string added_text;
        if (!has_line_break(object->span.of(text))) {
            // An object on one line gets its new member on that line.
            style.one_line = true;
            added_text = style.comma.substr(1);
            render_jsonc_member(added_text, key, value, style, "");
            added_text += trailing_comma ? "," : "";
            splices.push_back({after, after, std::move(added_text)});
        } else {
            std::string indent;
            for (auto it = object->members.rbegin(); it != object->members.rend(); ++it) {
                if (starts_line(text, it->key_span.begin)) {
                    indent = line_indent(text, it->key_span.begin);
                    break;
                }
            }
            if (indent.empty()) {
                indent = std::string(line_indent(text, object->span.begin)) + style_.unit;
            }
            const std::size_t stop = skip_line_rest(text, after, relaxed);
            const std::size_t at = line_break_at(text, stop) > 0 ? stop : after;
            added_text = style.line_end + indent;
            render_jsonc_member(added_text, key, value, style, indent);
            added_text += trailing_comma ? "," : "";
            splices.push_back({at, at, std::move(added_text)});
        }
    } else {
        const std::size_t inside = object->span.begin + 1;
        const std::size_t close = object->span.end - 1;
        const std::string indent(line_indent(text, object->span.begin));
        const std::string inner = indent + style_.unit;
        std::string added_text;
        if (is_white_space(text.substr(inside, close - inside))) {
            if (!style_.one_line) {
                added_text = style_.line_end + inner;
            }
            render_jsonc_member(added_text, key, value, style_, inner);
            if (!style_.one_line) {
                added_text += style_.line_end + indent;
            }
            splices.push_back({inside, close, std::move(added_text)});
        } else {
            // Comments inside: the member goes after the last of them.
            const std::size_t at = last_comment_end(text, inside, close);
            if (style_.one_line) {
                added_text = " ";
                render_jsonc_member(added_text, key, value, style_, inner);
            } else {
                added_text = style_.line_end + inner;
                render_jsonc_member(added_text, key, value, style_, inner);
                if (!has_line_break(text.substr(at, close - at))) {
                    added_text += style_.line_end + indent;
                }
            }
            splices.push_back({at, at, std::move(added_text)});
        }
    }

    (*target)[std::string(key)] = std::move(*added);
    if (!commit(std::move(splices))) {
        value_object(path)->erase(std::string(key));
        return edit_refused();
    }
    return {};
}

std::expected<void, std::string> JsoncDocument::find_or_append_object(const KeyPath& path,
                                                                      std::string_view key) {
    const Node* object = find_object(path);
    if (object == nullptr) {
        return edit_refused();
    }
    if (const Member* member = object->find(key)) {
        if (!member->value.is_object()) {
            return edit_refused();
        }
        return {};
    }
    return append_member(path, key, JsoncValue::object({}));
}

std::expected<void, std::string> JsoncDocument::remove_member(const KeyPath& path,
                                                              std::string_view key) {
    const Node* object = find_object(path);
    Json* target = value_object(path);
    if (object == nullptr || target == nullptr) {
        return edit_refused();
    }
    const Member* member = object->find(key);
    const auto held = target->find(key);
    if (member == nullptr || held == target->end()) {
        return edit_refused();
    }

    const std::string_view text = text_;
    const bool relaxed = options_.mode == Mode::relaxed;
    const std::size_t index = static_cast<std::size_t>(member - object->members.data());
    const bool is_last = index + 1 == object->members.size();

    // The member itself: its line when it stands alone there, else its text and its comma.
    const std::size_t begin = member->key_span.begin;
    const std::size_t after = member->comma ? *member->comma + 1 : member->value.span.end;
    const std::size_t stop = skip_line_rest(text, after, relaxed);
    Splice removal;
    if (starts_line(text, begin) && line_break_at(text, stop) > 0) {
        removal = {line_begin(text, begin), stop + line_break_at(text, stop), ""};
    } else {
        removal = {begin, member->comma ? skip_blanks(text, after) : after, ""};
    }

    std::vector<Splice> splices;
    const Member* before = index > 0 ? &object->members[index - 1] : nullptr;
    if (is_last && !member->comma && before != nullptr && before->comma) {
        // The member before becomes the last: its comma goes too.
        const std::size_t comma = *before->comma;
        const std::string_view gap = text.substr(comma + 1, removal.begin - comma - 1);
        if (gap.find_first_not_of(" \t") == std::string_view::npos) {
            removal.begin = comma;
        } else {
            splices.push_back({comma, comma + 1, ""});
        }
    }
    const std::size_t inside = object->span.begin + 1;
    const std::size_t close = object->span.end - 1;
    if (object->members.size() == 1 &&
        is_white_space(text.substr(inside, removal.begin - inside)) &&
        is_white_space(text.substr(removal.end, close - removal.end))) {
        removal = {inside, close, ""};
    }
    splices.push_back(std::move(removal));

    Json removed = std::move(held.value());
    target->erase(held);
    if (!commit(std::move(splices))) {
        (*value_object(path))[std::string(key)] = std::move(removed);
        return edit_refused();
    }
    return {};
}

} // namespace zuv::json
