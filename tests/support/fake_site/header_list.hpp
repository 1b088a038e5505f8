#pragma once
// The headers of a request or an answer, in the order they were sent.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuv::testing {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Header names compare without regard to ASCII case.
bool same_header_name(std::string_view a, std::string_view b);

} // namespace zuv::testing
