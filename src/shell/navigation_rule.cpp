#include "shell/navigation_rule.hpp"

#include "config/app_context.hpp"

namespace zuv::shell {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

NavigationDecision decide_navigation(std::string_view uri, bool followed_by_user) {
    const std::string_view origin = config::app_origin;
    // Not even the blank page: a view that left the origin would no longer be the
    // application's page.
    if (starts_with(uri, origin) &&
        (uri.size() == origin.size() ||
         std::string_view("/?#").find(uri[origin.size()]) != std::string_view::npos)) {
        return NavigationDecision::Allow;
    }
    if (followed_by_user && (starts_with(uri, "https://") || starts_with(uri, "http://") ||
                             starts_with(uri, "mailto:"))) {
        return NavigationDecision::OpenExternally;
    }
    return NavigationDecision::Refuse;
}

} // namespace zuv::shell
