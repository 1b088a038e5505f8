#pragma once
// What the web engine's own context menu may offer in the shell's views: copying, and the
// editing of text. Every item that loads or opens an address (a link, a picture, a frame or
// media opened or downloaded, back, forward, stop, reload) would reach it past the view's
// navigation rules, which judge only navigations, so those items are taken out before the menu
// shows; a download from the menu would connect to the link's host at once.

#include <webkit2/webkit2.h>

namespace zuv::shell::gtk {

// Filters every menu of the view from now on; a menu left empty is not shown.
void offer_no_loading_menu_items(WebKitWebView* view);

} // namespace zuv::shell::gtk
