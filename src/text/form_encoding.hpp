#pragma once
// The form encoding of query keys and values (application/x-www-form-urlencoded, as HTML forms
// send them).

#include <string>
#include <string_view>

namespace zuv::text {

// Appends the text form-encoded: ASCII letters, digits, "*", "-", "." and "_" as they are, a
// space as "+", every other byte as "%" and two upper-case hexadecimal digits.
void append_form_encoded(std::string& out, std::string_view text);

} // namespace zuv::text
