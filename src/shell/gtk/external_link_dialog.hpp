#pragma once
// The external-link dialog of the shell: before an address leaves the application for the
// user's web browser, the user is asked, in the interface's language, over the window whose
// page followed the link. Window thread only.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/navigation_rule.hpp"

namespace zuv::shell::gtk {

// Shows the dialog over `window` and comes back at once; the browser opens the link only when
// the user chooses to open it. The language is that of the page in `view`.
void ask_to_open_in_browser(GtkWindow* window, WebKitWebView* view, BrowserLink link);

} // namespace zuv::shell::gtk
