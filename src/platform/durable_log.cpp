/*
 * Keeps one process-wide list of durable steps behind a mutex, and compiles to nothing without
 * ZUV_TEST_HOOKS. Steps that arrive before start_durable_log or after take_durable_log are
 * dropped.
 */
#include "platform/durable_log.hpp"

#ifdef ZUV_TEST_HOOKS

#include <mutex>
#include <utility>

namespace zuv::platform {
namespace {

struct Log {
    std::mutex mutex;
    bool on = false;
    std::vector<DurableEvent> events;
};

Log& durable_log() {
    static Log instance;
    return instance;
}

} // namespace

void log_durable_step(DurableStep step, const std::filesystem::path& path,
                      const std::filesystem::path& to) {
    Log& log = durable_log();
    const std::lock_guard lock(log.mutex);
    if (log.on) {
        log.events.push_back(DurableEvent{step, path, to});
    }
}

void start_durable_log() {
    Log& log = durable_log();
    const std::lock_guard lock(log.mutex);
    log.events.clear();
    log.on = true;
}

std::vector<DurableEvent> take_durable_log() {
    Log& log = durable_log();
    const std::lock_guard lock(log.mutex);
    log.on = false;
    // Hands the events over and leaves an empty list, all under the lock, so no step slips in
    // between.
    return std::exchange(log.events, {});
}

} // namespace zuv::platform

#endif
