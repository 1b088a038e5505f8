#pragma once
// One request as the fake site's routes see it, and the answer they give.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_site/wire_order_server.hpp"

namespace zuv::testing::fake_site {

struct SiteRequest {
    std::string method; // "GET", "POST", ...
    std::string target; // path and query as sent
    std::string path;   // the target without its query
    std::map<std::string, std::string> query;
    HeaderList headers; // in the order sent
    std::string body;

    // The value of the `zuv_session` pair of the Cookie header, if any.
    std::optional<std::string> session_cookie() const;
    // The body as a JSON object; none for anything else.
    std::optional<nlohmann::json> json_object() const;
};

struct SiteReply {
    int status = 200;
    HeaderList headers; // besides Content-Type
    std::string body;
    std::string content_type = "application/json";
};

// 200 with the value as its body.
SiteReply json_reply(const nlohmann::json& value, int status = 200);
// The site's error form: {"error": code}.
SiteReply error_reply(int status, const std::string& code);

} // namespace zuv::testing::fake_site
