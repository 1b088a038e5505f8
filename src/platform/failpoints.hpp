#pragma once
// Named points on the way of the program's durable steps. In a test build a test can arm a
// point so that the step there fails or the process ends at once (_exit), and it can list the
// points a run passed, in order; that is how the crash tests stop an agent change anywhere.
// The shipped build has no points: every check is a constant false.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::platform {

#ifdef ZUV_TEST_HOOKS

// Counts a pass of the point. True when the point is armed to fail on this pass; a point armed
// to end the process calls _exit(failpoint_exit_status) instead of returning.
[[nodiscard]] bool failpoint_fires(std::string_view name);

enum class FailpointEffect {
    fail, // the step reports an error
    exit, // the process ends at once, as a crash would end it
};

inline constexpr int failpoint_exit_status = 86;

// Arms the `occurrence`-th pass (counted from 1 since the last reset) of the point.
void arm_failpoint(std::string_view name, FailpointEffect effect, std::size_t occurrence = 1);
// Disarms every point, forgets the passes and from now on lists them.
void reset_failpoints();
// The points passed since the last reset, in order, each pass once (nothing before a reset).
std::vector<std::string> failpoints_passed();

#else

[[nodiscard]] constexpr bool failpoint_fires(std::string_view) {
    return false;
}

#endif

} // namespace zuv::platform
