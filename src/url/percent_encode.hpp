#pragma once
// The URL standard's percent-encode sets for the parts of a special URL. Every set holds the C0
// controls, space, '"', "<", ">", DEL and every non-ASCII byte, and besides:
//   userinfo: the path set and "/", ":", ";", "=", "@", "[", "\", "]", "|";
//   path:     "#", "?", "^", "`", "{", "}";
//   query:    "#", "'" (the set of special schemes);
//   plain_query: "#" (the set of the other schemes);
//   fragment: "`".
// The C0-control set (an opaque path) and the opaque-host set (the host of a scheme that is not
// special) are the C0 controls, DEL and every non-ASCII byte alone.
// "%" is in no set: a text already encoded stays as it is.

#include <string>
#include <string_view>

namespace zuv::url {

enum class EncodeSet { userinfo, path, query, plain_query, fragment, c0_control, opaque_host };

// Appends the text to `out` with each byte of the set written as "%" and two upper-case digits.
void append_percent_encoded(std::string& out, std::string_view text, EncodeSet set);

} // namespace zuv::url
