#pragma once
// The processes below a process, as /proc has them: the program a driver started and the
// engine's processes that the program started in turn.

#include <string>
#include <vector>

namespace zuv::testing {

// The processes whose parent is `parent`, oldest first.
std::vector<int> children_of(int parent);
// The process's name as the kernel keeps it (at most 15 bytes), or empty once it is gone.
std::string process_name(int pid);
// Gone, or ended and not yet reaped by its parent.
bool process_ended(int pid);

// The children of `program` that are the engine's web processes, oldest first.
std::vector<int> web_processes_of(int program);

} // namespace zuv::testing
