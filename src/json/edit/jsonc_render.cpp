// The text of new values in the document's style.

#include "json/edit/jsonc_render.hpp"

#include <algorithm>

#include "json/writer.hpp"

namespace zuv::json {
namespace {

// An array of scalars this long or shorter (on its own, brackets included) stays on one line.
constexpr std::size_t short_array_width = 72;

bool is_scalar(const JsoncValue& value) {
    return value.kind != JsoncValue::Kind::array && value.kind != JsoncValue::Kind::object;
}

void render_one_line(std::string& out, const JsoncValue& value, const JsoncStyle& style);

void render_scalar(std::string& out, const JsoncValue& value) {
    switch (value.kind) {
    case JsoncValue::Kind::null:
        out += "null";
        break;
    case JsoncValue::Kind::boolean:
        out += value.boolean ? "true" : "false";
        break;
    // The decimal text goes out unchanged and unquoted, so it must already be a valid JSON number;
    // only strings pass through append_string.
    case JsoncValue::Kind::number:
        out += value.text;
        break;
    case JsoncValue::Kind::string:
        append_string(out, value.text);
        break;
    // Containers add nothing here: render_one_line handles both kinds itself and passes on only
    // the others.
    case JsoncValue::Kind::array:
    case JsoncValue::Kind::object:
        break;
    }
}

// Recurses through the whole value using only style.comma and style.colon, so neither the line
// ending nor the indent unit is ever written. With the default style an array of 1 and 2 becomes
// "[1, 2]"; an empty container skips its loop and leaves just the two brackets.
void render_one_line(std::string& out, const JsoncValue& value, const JsoncStyle& style) {
    if (value.kind == JsoncValue::Kind::array) {
        out += '[';
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            if (i > 0) {
                out += style.comma;
            }
            render_one_line(out, value.items[i], style);
        }
        out += ']';
    } else if (value.kind == JsoncValue::Kind::object) {
        out += '{';
        for (std::size_t i = 0; i < value.members.size(); ++i) {
            if (i > 0) {
                out += style.comma;
            }
            append_string(out, value.members[i].key);
            out += style.colon;
            render_one_line(out, value.members[i].value, style);
        }
        out += '}';
    } else {
        render_scalar(out, value);
    }
}

// Measures by rendering into a scratch string. The width is in bytes and leaves out the indent and
// any key before the array. With ", " as comma, 24 one-digit numbers take 24 + 23 * 2 + 2 = 72
// bytes and fit, while 25 take 75 and do not. A nested container, even an empty one, rules the
// single line out.
bool fits_one_line(const JsoncValue& array, const JsoncStyle& style) {
    if (!std::ranges::all_of(array.items, is_scalar)) {
        return false;
    }
    std::string line;
    render_one_line(line, array, style);
    return line.size() <= short_array_width;
}

} // namespace

void render_jsonc(std::string& out, const JsoncValue& value, const JsoncStyle& style,
                  std::string_view indent) {
    const bool container =
        value.kind == JsoncValue::Kind::array || value.kind == JsoncValue::Kind::object;
    const bool empty = value.items.empty() && value.members.empty();
    // The trial rendering comes last, so it runs only for a non-empty array when the cheaper tests
    // have not decided. Empty containers must leave here, since the code below would put a line
    // ending between their brackets.
    if (!container || empty || style.one_line ||
        (value.kind == JsoncValue::Kind::array && fits_one_line(value, style))) {
        render_one_line(out, value, style);
        return;
    }
    // Nested calls receive a view of this string, which stays alive until they have returned.
    std::string inner(indent);
    inner += style.unit;
    const bool object = value.kind == JsoncValue::Kind::object;
    out += object ? '{' : '[';
    const std::size_t count = object ? value.members.size() : value.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A bare comma rather than style.comma, because a line ending follows and ", " would leave
        // a trailing space. Writing it before every entry but the first means none follows the
        // last.
        out += i > 0 ? "," : "";
        out += style.line_end;
        out += inner;
        if (object) {
            render_jsonc_member(out, value.members[i].key, value.members[i].value, style, inner);
        } else {
            render_jsonc(out, value.items[i], style, inner);
        }
    }
    // The closing bracket returns to the caller's indent, and no line ending follows it; whatever
    // comes next is up to the caller.
    out += style.line_end;
    out += indent;
    out += object ? '}' : ']';
}

// Nothing is written before the key, so the caller must already have placed the indent. The
// parameter only sets where the value's nested lines and closing bracket go.
void render_jsonc_member(std::string& out, std::string_view key, const JsoncValue& value,
                         const JsoncStyle& style, std::string_view indent) {
    append_string(out, key);
    out += style.colon;
    render_jsonc(out, value, style, indent);
}

} // namespace zuv::json
