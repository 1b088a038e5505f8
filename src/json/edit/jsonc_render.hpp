#pragma once
// The text of new values in the style of the document they go into: its indent unit, its line
// ending and its spacing around colons and commas. Strings are written as JSON strings, so the
// text is strict JSON whatever the document's relaxations.

#include <string>
#include <string_view>

#include "json/edit/jsonc_value.hpp"

namespace zuv::json {

struct JsoncStyle {
    std::string unit = "  "; // one level of indent: spaces or a tab
    std::string line_end = "\n";
    std::string colon = ": "; // between a key and its value
    std::string comma = ", "; // between members or items on one line
    bool one_line = false;    // the document has no line break: new values stay on one line
};

// Appends `value`: objects one member per line (each indented one unit deeper than `indent`,
// the closing brace at `indent`), arrays of scalars on one line when short, empty containers
// as "{}" and "[]". With `one_line`, everything on one line.
void render_jsonc(std::string& out, const JsoncValue& value, const JsoncStyle& style,
                  std::string_view indent);

// Appends `"key": value` in the same way.
void render_jsonc_member(std::string& out, std::string_view key, const JsoncValue& value,
                         const JsoncStyle& style, std::string_view indent);

} // namespace zuv::json
