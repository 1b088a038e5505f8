/*
 * Gives route handlers their view of a request and the builders for their replies. The readers on
 * SiteRequest report a missing cookie or an unfit body as nullopt, and a missing query or path
 * value as an empty text, so handlers need no exception handling for such input. Error replies are
 * built through json_reply and so share its encoding.
 */
#include "support/fake_site/site_exchange.hpp"

#include <utility>

namespace zuv::testing::fake_site {
namespace {

std::string_view trim_cookie_spaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

// Cookie pairs are split at ";" and trimmed: "a=1; zuv_session=t" yields "a=1", then
// "zuv_session=t", and returns "t". The first such pair wins, also across several Cookie headers,
// and an empty value still counts as present.
std::optional<std::string> SiteRequest::session_cookie() const {
    for (const auto& [name, value] : headers) {
        if (!same_header_name(name, "cookie")) {
            continue;
        }
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            const std::string_view pair = trim_cookie_spaces(rest.substr(0, end));
            // Without a further ";" the rest becomes empty, which ends the loop.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (pair.starts_with("zuv_session=")) {
                // 12 is the length of "zuv_session=".
                return std::string(pair.substr(12));
            }
        }
    }
    return std::nullopt;
}

std::optional<nlohmann::json> SiteRequest::json_object() const {
    // The false turns parse exceptions off; broken JSON gives a discarded value, which is no
    // object and so ends as nullopt.
    nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
    if (!value.is_object()) {
        return std::nullopt;
    }
    return value;
}

// A key that is absent and one sent with no value look the same here.
std::string SiteRequest::query_value(const std::string& key) const {
    const auto found = query.find(key);
    return found == query.end() ? std::string() : found->second;
}

std::string SiteRequest::param(std::string_view name) const {
    // The map's std::less<> allows the look-up by string_view without building a string.
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

SiteReply json_reply(const nlohmann::json& value, int status) {
    // Bytes that are no UTF-8 (a logged picture upload's body) go out as U+FFFD rather than
    // failing the whole answer.
    return SiteReply{.status = status,
                     .headers = {},
                     .body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

SiteReply error_reply(int status, const std::string& code) {
    return json_reply({{"error", code}}, status);
}

// Both texts go in unescaped, so the caller passes them as ready HTML.
SiteReply html_page(const std::string& title, const std::string& body_html) {
    return SiteReply{.status = 200,
                     .headers = {},
                     .body = "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
                             "</title></head><body><h1>" + title + "</h1>" + body_html +
                             "</body></html>",
                     .content_type = "text/html; charset=utf-8"};
}

SiteReply redirect(const std::string& location, HeaderList headers) {
    headers.emplace_back("Location", location);
    return SiteReply{
        .status = 302, .headers = std::move(headers), .body = {}, .content_type = "text/plain"};
}

} // namespace zuv::testing::fake_site
