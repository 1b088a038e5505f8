#include "support/fake_site/site_exchange.hpp"

#include <string_view>

namespace zuv::testing::fake_site {
namespace {

std::string_view trim_spaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> SiteRequest::session_cookie() const {
    for (const auto& [name, value] : headers) {
        if (!same_name(name, "cookie")) {
            continue;
        }
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            const std::string_view pair = trim_spaces(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (pair.starts_with("zuv_session=")) {
                return std::string(pair.substr(12));
            }
        }
    }
    return std::nullopt;
}

std::optional<nlohmann::json> SiteRequest::json_object() const {
    nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
    if (!value.is_object()) {
        return std::nullopt;
    }
    return value;
}

SiteReply json_reply(const nlohmann::json& value, int status) {
    return SiteReply{.status = status, .headers = {}, .body = value.dump()};
}

SiteReply error_reply(int status, const std::string& code) {
    return json_reply({{"error", code}}, status);
}

} // namespace zuv::testing::fake_site
