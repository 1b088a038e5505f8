#pragma once
// A value of a URL's query, read as application/x-www-form-urlencoded: pairs split at "&"
// (empty ones skipped), each at its first "=" (none: an empty value), "+" read as a blank,
// percent escapes decoded (a broken one kept as it stands) and invalid UTF-8 replaced.

#include <optional>
#include <string>
#include <string_view>

#include "url/url.hpp"

namespace zuv::site::flow {

// The value of the first pair whose decoded key is `key`; none when there is no such pair.
std::optional<std::string> flow_query_value(const url::Url& url, std::string_view key);

} // namespace zuv::site::flow
