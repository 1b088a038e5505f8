#pragma once
// The benchmark commands' bodies, bound to the command table by the program's command set.

#include "dispatch/forward.hpp"

namespace zuv::benchmark {

// read_benchmark, benchmark_market and benchmark_results.
void bind_benchmark_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::benchmark
