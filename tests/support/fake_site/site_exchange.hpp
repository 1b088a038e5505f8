#pragma once
// One request as the fake site's routes see it, and the answer they give.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/fake_site/header_list.hpp"
#include "support/fake_site/site_records.hpp"

namespace zuv::testing::fake_site {

// The values a route's path pattern took from the path, by name.
using PathParams = std::map<std::string, std::string, std::less<>>;

struct SiteRequest {
    std::string method; // "GET", "POST", ...
    std::string target; // path and query as sent
    std::string path;   // the target without its query
    std::map<std::string, std::string> query;
    HeaderList headers; // in the order sent
    std::string body;
    PathParams params = {}; // set by the route that takes the request

    // The value of the `zuv_session` pair of the Cookie header, if any.
    std::optional<std::string> session_cookie() const;
    // The body as a JSON object; none for anything else.
    std::optional<nlohmann::json> json_object() const;
    // The query's value of `key`, or an empty text.
    std::string query_value(const std::string& key) const;
    // The value the path gave the pattern's `{name}`, or an empty text.
    std::string param(std::string_view name) const;
};

struct SiteReply {
    int status = 200;
    HeaderList headers; // besides Content-Type
    std::string body;
    std::string content_type = "application/json";
    // When set, the body: sent a piece at a time in place of `body`.
    std::shared_ptr<const AppDownload> paced_body = nullptr;
};

// 200 with the value as its body (bytes of a text that are no UTF-8 written as U+FFFD).
SiteReply json_reply(const nlohmann::json& value, int status = 200);
// The site's error form: {"error": code}.
SiteReply error_reply(int status, const std::string& code);
// 200 with a small page: the title as its heading, then the body's HTML.
SiteReply html_page(const std::string& title, const std::string& body_html);
// 302 to the location, after these headers.
SiteReply redirect(const std::string& location, HeaderList headers = {});

} // namespace zuv::testing::fake_site
