#pragma once
// The two encodings with which the source reader puts outside texts into request URLs.

#include <string>
#include <string_view>

namespace zuv::source {

// Appends one path segment percent-encoded with the URL standard's path set and "/", "%" and
// "\" besides, so that the segment stays one segment: "a b" as "a%20b", "ü" as "%C3%BC".
void append_path_segment(std::string& out, std::string_view segment);

// Appends the text as HTML forms encode a query value (application/x-www-form-urlencoded):
// ASCII letters, digits, "*", "-", "." and "_" as they are, a space as "+", every other byte
// as "%" and two upper-case hexadecimal digits.
void append_form_encoded(std::string& out, std::string_view text);

} // namespace zuv::source
