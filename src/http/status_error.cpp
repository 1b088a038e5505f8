#include "http/status_error.hpp"

namespace zuv::http {
namespace {

std::string_view reason_phrase(long status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 410:
        return "Gone";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return {};
    }
}

} // namespace

bool is_error_status(long status) {
    return status >= 400 && status <= 599;
}

std::string status_error_text(long status, std::string_view url) {
    std::string text = "HTTP status " + std::to_string(status);
    if (const std::string_view reason = reason_phrase(status); !reason.empty()) {
        text += " ";
        text += reason;
    }
    text += " for url (";
    text += url;
    text += ")";
    return text;
}

} // namespace zuv::http
