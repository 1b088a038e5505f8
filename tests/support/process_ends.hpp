#pragma once
// Whether processes a test's code started are gone, for checks that nothing outlives a run.

#include <chrono>
#include <vector>

namespace zuv::testing {

// A process that neither exists nor waits to be reaped.
bool process_gone(int pid);

// Expects every one of `pids` to be gone within `limit` (polled). One that still runs then is
// killed, so that a failing test leaves nothing behind either.
void expect_processes_end(const std::vector<int>& pids,
                          std::chrono::milliseconds limit = std::chrono::seconds(1));

} // namespace zuv::testing
