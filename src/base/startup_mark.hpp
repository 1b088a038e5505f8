#pragma once
// Test builds only: marks of the moments of start-up, for the start-up benchmark. With
// ZUV_STARTUP_MARKS naming a file, each mark appends one line "NAME<TAB>NANOSECONDS" there, the
// time on the monotonic clock that the benchmark's driver reads too. Shipped builds mark
// nothing.

#include <chrono>
#include <string_view>

#ifdef ZUV_TEST_HOOKS
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#endif

namespace zuv {

// One line "NAME<TAB>VALUE": a mark's time on the monotonic clock, or (for a name that starts
// with "measure ") a figure of the page's own, such as a duration in nanoseconds.
inline void startup_line([[maybe_unused]] std::string_view name, [[maybe_unused]] long long value) {
#ifdef ZUV_TEST_HOOKS
    const char* file = std::getenv("ZUV_STARTUP_MARKS");
    if (file == nullptr || *file == '\0') {
        return;
    }
    if (std::FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%.*s\t%lld\n", static_cast<int>(name.size()), name.data(), value);
        std::fclose(out);
    }
#endif
}

// The mark NAME at `ago` before now.
inline void startup_mark([[maybe_unused]] std::string_view name,
                         [[maybe_unused]] std::chrono::nanoseconds ago = {}) {
#ifdef ZUV_TEST_HOOKS
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    startup_line(name, static_cast<long long>((now - ago).count()));
#endif
}

// The mark "KIND NAME" the first time it is asked for (say "call overview"), from any thread.
inline void startup_mark_once([[maybe_unused]] std::string_view kind,
                              [[maybe_unused]] std::string_view name) {
#ifdef ZUV_TEST_HOOKS
    const char* file = std::getenv("ZUV_STARTUP_MARKS");
    if (file == nullptr || *file == '\0') {
        return;
    }
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    std::string mark = std::string(kind) + " " + std::string(name);
    {
        const std::lock_guard lock(mutex);
        if (!seen.insert(mark).second) {
            return;
        }
    }
    startup_mark(mark);
#endif
}

} // namespace zuv
