#pragma once
// Steps handed to the window thread: the thread that runs the loop of GLib's default main
// context (GTK's main loop).
//
// Called on that thread from within its loop, the step runs at once; from anywhere else it is
// queued on the default context and runs when the loop next dispatches, steps of one priority in
// the order they were queued. It never runs on the calling thread otherwise, not even while the
// window thread has yet to enter its loop (or has left it): g_main_context_invoke runs it at once
// on any thread that can take the default context then, which any thread without a context of
// its own can.

#include <glib.h>

#include "platform/glib_user_data.hpp"

namespace zuv::platform {

// Runs `step` with the data on the window thread, once, and then frees the data.
void post_to_window_thread(GSourceFunc step, OwnedUserData data);

} // namespace zuv::platform
