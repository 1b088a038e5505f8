#pragma once
// Where a navigation of a window's page may go: the application's pages stay on the
// application's origin; links the user follows elsewhere open in the system's handler.

#include <string_view>

namespace zuv::shell {

enum class NavigationDecision {
    Allow,          // a page of the application's origin
    OpenExternally, // a web or mail link the user followed: the system's handler opens it
    Refuse,         // anything else: other origins, about: and data: pages, dropped files,
                    // scripts, other schemes
};

NavigationDecision decide_navigation(std::string_view uri, bool followed_by_user);

} // namespace zuv::shell
