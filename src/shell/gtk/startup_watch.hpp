#pragma once
// Test builds only: the start-up benchmark's watch on the page. With ZUV_STARTUP_MARKS set, a
// script of the view's own waits for the Browse screen's first result (a card or a row) and,
// once the frame that draws it has gone out, tells the program, which marks "browse first
// result" (base/startup_mark.hpp). The page itself is the same as in a shipped build; without
// the variable, and in shipped builds, nothing is added.

#include <webkit2/webkit2.h>

namespace zuv::shell::gtk {

void watch_startup_moments(WebKitUserContentManager* content);

} // namespace zuv::shell::gtk
