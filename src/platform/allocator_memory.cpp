/*
 * Hands freed heap pages back to the system.
 */
#include "platform/allocator_memory.hpp"

#include <malloc.h>

namespace zuv::platform {

void release_free_memory() {
    // Zero requests no extra padding atop the heap.
    malloc_trim(0);
}

} // namespace zuv::platform
