#pragma once
// Header lines as they come from libcurl and as requests may carry them.

#include <string_view>
#include <vector>

#include "http/client.hpp"

namespace zuv::http {

// Header names compare without regard to ASCII case.
bool same_name(std::string_view a, std::string_view b);

// A name of token characters and a value without line breaks or NUL: nothing a caller puts in
// a header can start another header.
bool valid_header(const Header& header);

// Adds one raw line of a head: a status line starts the head afresh (an interim answer or a
// proxy's went before), a folded line continues the last header, the empty line is ignored.
void add_header_line(std::vector<Header>& headers, std::string_view line);

} // namespace zuv::http
