#pragma once
// Serves the embedded assets on the application's own scheme, registered as secure and
// CORS-enabled, with the content security policy on HTML pages.

#include <webkit2/webkit2.h>

#include "config/app_context.hpp"

namespace zuv::shell::gtk {

// The context must outlive the web context.
void register_app_scheme(WebKitWebContext* web_context, const config::AppContext& context);

} // namespace zuv::shell::gtk
