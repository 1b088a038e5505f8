#pragma once
// The query texts of site list commands, and the percent-encoding of texts that go into a
// request's path or query.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuv::site {

// (key, value); a pair whose value is the empty text is left out.
using QueryPair = std::pair<std::string_view, std::string_view>;

// Every byte of the text but ASCII letters, digits, "-", ".", "_" and "~" as "%" and two
// upper-case hexadecimal digits ("/" too, so the result is one path segment).
std::string percent_encode(std::string_view text);

// "key=encoded value" for each pair with a non-empty value, in order; the key as it is.
std::vector<std::string> encode_query_pairs(const std::vector<QueryPair>& pairs);

// "?" and the encoded pairs joined by "&"; the empty text when no pair is left.
std::string build_list_query(const std::vector<QueryPair>& pairs);

} // namespace zuv::site
