#pragma once
// The path encoding with which the source reader puts outside texts into request URLs (their
// query texts are form-encoded by text::append_form_encoded).

#include <string>
#include <string_view>

namespace zuv::source {

// Appends one path segment percent-encoded with the URL standard's path set and "/", "%" and
// "\" besides, so that the segment stays one segment: "a b" as "a%20b", "ü" as "%C3%BC".
void append_path_segment(std::string& out, std::string_view segment);

} // namespace zuv::source
