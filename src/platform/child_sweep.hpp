#pragma once
// Ending every child of the calling process, for a process that is a child subreaper and so
// inherits every orphan below it. Made for the supervising process of an agent run, which runs
// in a copy of a many-threaded program: everything here is a plain system call on buffers of
// the stack, with no allocation and no lock, so it is safe between fork() and _exit().

#include <sys/types.h>

namespace zuv::platform {

// Sends SIGKILL to every process whose parent is this one, as /proc lists them now. The
// count of processes signalled, or -1 when /proc cannot be read. A child that is not reaped
// keeps its pid, so no other process can be hit.
int kill_listed_children() noexcept;

// Kills `leader`'s process group and `leader` itself (which may have left it), then kills and
// reaps children until none is left: a child's own children come to this process as it dies,
// and are killed in their turn. Returns once nothing is left, or gives up when /proc cannot be
// read or stays blind to a child that still runs for about a second.
void end_all_children(pid_t leader) noexcept;

// Closes every descriptor from `lowest` up.
void close_descriptors_from(int lowest) noexcept;

} // namespace zuv::platform
