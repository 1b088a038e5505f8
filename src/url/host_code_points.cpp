/*
 * Tests single characters against the host set and the wider domain set built on it.
 */
#include "url/host_code_points.hpp"

#include <string_view>

namespace zuv::url {

bool is_forbidden_host_code_point(char c) {
    // The length is given because the text begins with NUL, where a view of the bare literal would
    // end.
    constexpr std::string_view forbidden{"\0\t\n\r #/:<>?@[\\]^|", 17};
    return forbidden.find(c) != std::string_view::npos;
}

bool is_forbidden_domain_code_point(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return is_forbidden_host_code_point(c) || byte <= 0x1F || c == '%' || byte == 0x7F;
}

} // namespace zuv::url
