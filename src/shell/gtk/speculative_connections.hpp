#pragma once
// The web engine's connections ahead of need, which a view's navigation rule never sees: the
// connection it opens to a link's host as the link is followed, beside the rule's decision
// (so a refused link still tells its host the user's address and the moment of the click),
// the page's hints to connect to, resolve or fetch from a host ahead (preconnect, also from
// early hints, dns-prefetch, prefetch), and the resolving of link hosts ahead.

#include <webkit2/webkit2.h>

namespace zuv::shell::gtk {

// Turns them all off for views with these settings: a host is reached only by a load the
// view's rules let through.
void open_no_connections_ahead(WebKitSettings* settings);

} // namespace zuv::shell::gtk
