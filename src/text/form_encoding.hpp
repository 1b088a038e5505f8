#pragma once
// The form encoding of query keys and values (application/x-www-form-urlencoded, as HTML forms
// send them).

#include <string>
#include <string_view>

namespace zuv::text {

// Appends the text form-encoded: ASCII letters, digits, "*", "-", "." and "_" as they are, a
// space as "+", every other byte as "%" and two upper-case hexadecimal digits.
void append_form_encoded(std::string& out, std::string_view text);

// Appends one pair of a query, key and value form-encoded and joined by "=", after an "&"
// when the query already holds a pair: "a=1" and ("q", "x y") give "a=1&q=x+y".
void append_form_pair(std::string& query, std::string_view key, std::string_view value);

} // namespace zuv::text
