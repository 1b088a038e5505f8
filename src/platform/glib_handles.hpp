#pragma once
// Owning pointers for GLib's objects, buffers, errors and byte blocks, and timers.

#include <glib-object.h>

#include "base/c_handle.hpp"

namespace zuv::platform {

template <class T>
using GObjectPtr = CHandle<T, g_object_unref>;
// Memory from g_malloc, such as the text GLib and GTK hand over.
template <class T>
using GMallocPtr = CHandle<T, g_free>;
using GErrorPtr = CHandle<GError, g_error_free>;
using GBytesPtr = CHandle<GBytes, g_bytes_unref>;

// A timer on a main context, taken off it when the object goes out of scope.
class TimeoutSource {
public:
    TimeoutSource(GMainContext* context, guint ms, GSourceFunc callback, gpointer data)
        : source_(g_timeout_source_new(ms)) {
        g_source_set_callback(source_.get(), callback, data, nullptr);
        g_source_attach(source_.get(), context);
    }
    TimeoutSource(const TimeoutSource&) = delete;
    TimeoutSource& operator=(const TimeoutSource&) = delete;
    ~TimeoutSource() { g_source_destroy(source_.get()); }

private:
    CHandle<GSource, g_source_unref> source_;
};

} // namespace zuv::platform
