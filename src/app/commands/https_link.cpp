#include "app/commands/https_link.hpp"

#include "url/standard_url.hpp"

namespace zuv::app {

std::expected<HttpsLink, std::string> parse_https_link(std::string_view text) {
    // The URL standard's parse decides, as the browser that opens the link reads it.
    const auto url = url::parse_standard_url(text);
    if (!url) {
        return std::unexpected(invalid_link_text);
    }
    const bool has_host = url->host && !url->host->empty();
    if (url->scheme != "https" || !has_host || !url->username.empty() || !url->password.empty()) {
        return std::unexpected(https_only_text);
    }
    return HttpsLink{.href = url->href()};
}

} // namespace zuv::app
