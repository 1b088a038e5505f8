#pragma once
// The engine's document view transitions, which the shell's own pages go without: this WebKitGTK
// ends the program when one runs while the view draws without compositing
// (WEBKIT_DISABLE_COMPOSITING_MODE), and with software GL it no longer repaints the layers of an
// element that a transition captured on its own (the glass of the top bar). Without them the
// interface makes its changes at once, as in an engine that has none.

#include <webkit2/webkit2.h>

namespace zuv::shell::gtk {

void turn_off_view_transitions(WebKitSettings* settings);

} // namespace zuv::shell::gtk
