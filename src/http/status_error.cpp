/*
 * Tells error statuses from others and words one together with its URL; the wording itself does
 * not check the range.
 */
#include "http/status_error.hpp"

#include "http/status_reason.hpp"

namespace zuv::http {

bool is_error_status(long status) {
    return status >= 400 && status <= 599;
}

std::string status_error_text(long status, std::string_view url) {
    std::string text = "HTTP status " + status_text(status) + " for url (";
    text += url;
    text += ")";
    return text;
}

} // namespace zuv::http
