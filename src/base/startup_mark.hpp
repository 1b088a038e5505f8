#pragma once
// Test builds only: marks of the moments of start-up, for the start-up benchmark. With
// ZUV_STARTUP_MARKS naming a file, each mark appends one line "NAME<TAB>NANOSECONDS" there, the
// time on the monotonic clock that the benchmark's driver reads too. Shipped builds mark
// nothing.

#include <string_view>

#ifdef ZUV_TEST_HOOKS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#endif

namespace zuv {

inline void startup_mark([[maybe_unused]] std::string_view name) {
#ifdef ZUV_TEST_HOOKS
    const char* file = std::getenv("ZUV_STARTUP_MARKS");
    if (file == nullptr || *file == '\0') {
        return;
    }
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    if (std::FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%.*s\t%lld\n", static_cast<int>(name.size()), name.data(),
                     static_cast<long long>(now.count()));
        std::fclose(out);
    }
#endif
}

} // namespace zuv
