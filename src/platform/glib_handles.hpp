#pragma once
// Owning pointers for GLib's objects, buffers, errors and byte blocks.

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

} // namespace zuv::platform
