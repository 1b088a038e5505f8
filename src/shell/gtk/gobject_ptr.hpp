/*
 * Deleters that let std::unique_ptr give GLib memory back in the way its kind needs. A pointer
 * made from a raw one takes over the caller's reference and adds none.
 */
#pragma once
// Owning pointers for GLib objects and buffers.

#include <memory>

#include <glib-object.h>

namespace zuv::shell::gtk {

struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object != nullptr) {
            g_object_unref(object);
        }
    }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    // g_free accepts null, so no check is needed here.
    void operator()(gpointer memory) const { g_free(memory); }
};
template <class T>
using GMallocPtr = std::unique_ptr<T, GFree>;

struct GBytesUnref {
    void operator()(GBytes* bytes) const {
        if (bytes != nullptr) {
            g_bytes_unref(bytes);
        }
    }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

} // namespace zuv::shell::gtk
