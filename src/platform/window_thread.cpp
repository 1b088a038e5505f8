#include "platform/window_thread.hpp"

namespace zuv::platform {

void post_to_window_thread(GSourceFunc step, OwnedUserData data) {
    GMainContext* window_context = g_main_context_default();
    if (!g_main_context_is_owner(window_context)) {
        // An idle source on the default context: only the thread that runs its loop dispatches
        // it.
        g_idle_add_full(G_PRIORITY_DEFAULT, step, data.data, data.destroy);
        return;
    }
    step(data.data);
    if (data.destroy != nullptr) {
        data.destroy(data.data);
    }
}

} // namespace zuv::platform
