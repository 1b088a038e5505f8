#pragma once
// The C library allocator's memory held over threads. glibc gives every thread that allocates
// while others do an arena of its own, up to eight per core, and keeps freed memory in them.

namespace zuv::platform {

// Gives the free memory of every arena back to the system.
void release_free_memory();

} // namespace zuv::platform
