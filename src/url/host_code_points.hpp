#pragma once
// The code points the URL standard forbids in hosts. A host holding one would be read by the
// next parser as a host followed by a delimiter (U+FF0F maps to "/"), so the host parser
// refuses it once percent-decoding and IDNA mapping have brought it out.

namespace zuv::url {

// NUL, tab, line feed, carriage return, space, "#", "/", ":", "<", ">", "?", "@", "[", "\",
// "]", "^" and "|".
bool is_forbidden_host_code_point(char c);

// The forbidden host code points, the other C0 controls, "%" and DEL.
bool is_forbidden_domain_code_point(char c);

} // namespace zuv::url
