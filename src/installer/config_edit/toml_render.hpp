#pragma once
// The text of new TOML keys and values: strings as basic strings with the escapes TOML
// requires, bare keys where TOML allows them and quoted ones elsewhere, arrays and tables on one
// line (inline tables).

#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

namespace zuv::installer {

// Appends `text` as a TOML basic string: quotation mark, backslash and the control characters
// escaped, everything else as it is.
void append_toml_string(std::string& out, std::string_view text);
// Appends a key: bare when it is made of ASCII letters, digits, "_" and "-" only, else quoted.
void append_toml_key(std::string& out, std::string_view key);
// Appends a value on one line; false for a kind it cannot write.
[[nodiscard]] bool append_toml_value(std::string& out, const toml::node& value);
// The order in which a new table's keys are written: plain values, then arrays, then tables,
// each group in key order ({command, args} comes out as command, then args).
std::vector<std::string> toml_write_order(const toml::table& table);

} // namespace zuv::installer
