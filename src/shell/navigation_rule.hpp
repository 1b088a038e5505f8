#pragma once
// Where a navigation of a window's page may go: the application's pages stay on the
// application's origin; a file the page made itself is saved as a download; a plain https link
// the user followed elsewhere may open in the user's web browser, once the user has agreed to
// it in the external-link dialog.

#include <optional>
#include <string>
#include <string_view>

namespace zuv::shell {

enum class NavigationDecision {
    Allow,              // a page of the application's origin
    Download,           // a file the application's page made (a blob: address of its origin):
                        // saved as a download, never shown in the window
    AskToOpenInBrowser, // a plain https link the user followed: the external-link dialog asks
                        // first, then the user's browser opens it
    Refuse, // anything else: other origins, http and mail links, https addresses with a user
            // name or password, about: and data: pages, dropped files, scripts, other schemes
};

NavigationDecision decide_navigation(std::string_view uri, bool followed_by_user);

// True for "blob:" followed by exactly `origin` and a "/": a file the page at `origin` made.
bool is_own_blob_address(std::string_view uri, std::string_view origin);

// A plain https address as the external-link dialog shows it.
struct BrowserLink {
    std::string address; // the whole address, as the engine gives it (already normalised)
    std::string host;    // its host name, the port left out
};

// The link of an https address that carries a host and no user name or password; none for any
// other address.
std::optional<BrowserLink> plain_https_link(std::string_view uri);

} // namespace zuv::shell
