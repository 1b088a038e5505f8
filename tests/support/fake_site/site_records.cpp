/*
 * Scans a logged request's headers in order and returns a copy of the value found.
 */
#include "support/fake_site/site_records.hpp"

namespace zuv::testing {

std::optional<std::string> LoggedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (same_header_name(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace zuv::testing
