/*
 * Counts how often each named point is passed and fires one when its count reaches the armed
 * occurrence. All state sits in one registry behind a mutex, and nothing here is compiled without
 * ZUV_TEST_HOOKS. A test resets first and arms afterwards, because a reset also drops what was
 * armed.
 */
#include "platform/failpoints.hpp"

#ifdef ZUV_TEST_HOOKS

#include <map>
#include <mutex>
#include <utility>

#include <unistd.h>

namespace zuv::platform {
namespace {

struct Armed {
    FailpointEffect effect;
    std::size_t occurrence;
};

// The test builds' one registry of points: what is armed and what was passed.
struct Registry {
    std::mutex mutex;
    // std::less<> lets find() take a string_view without building a string.
    std::map<std::string, Armed, std::less<>> armed;
    std::map<std::string, std::size_t, std::less<>> passes;
    std::vector<std::string> passed;
    bool listing = false; // from the first reset on: a program run by tests lists nothing
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

bool failpoint_fires(std::string_view name) {
    Registry& points = registry();
    const std::lock_guard lock(points.mutex);
    auto counted = points.passes.find(name);
    if (counted == points.passes.end()) {
        counted = points.passes.emplace(std::string(name), 0).first;
    }
    // The first pass counts as 1. A point armed for occurrence 2 therefore returns false, then
    // true, then false again, as the comparison below is for equality.
    const std::size_t pass = ++counted->second;
    if (points.listing) {
        points.passed.emplace_back(name);
    }
    const auto armed = points.armed.find(name);
    if (armed == points.armed.end() || armed->second.occurrence != pass) {
        return false;
    }
    // _exit runs no destructors or atexit handlers and flushes no stdio buffers, much like a
    // crash.
    if (armed->second.effect == FailpointEffect::exit) {
        ::_exit(failpoint_exit_status);
    }
    return true;
}

void arm_failpoint(std::string_view name, FailpointEffect effect, std::size_t occurrence) {
    Registry& points = registry();
    const std::lock_guard lock(points.mutex);
    points.armed.insert_or_assign(std::string(name), Armed{effect, occurrence});
}

void reset_failpoints() {
    Registry& points = registry();
    const std::lock_guard lock(points.mutex);
    points.armed.clear();
    points.passes.clear();
    points.passed.clear();
    points.listing = true;
}

std::vector<std::string> failpoints_passed() {
    Registry& points = registry();
    const std::lock_guard lock(points.mutex);
    return points.passed;
}

} // namespace zuv::platform

#endif
