#pragma once
// The test builds' log of durable file-system steps: each write, flush, rename and removal
// that the platform's durable helpers make, with its path, in order. The tests read it to
// prove the order of an agent change (the journal on disk before the agent's files change,
// the folders flushed after each rename). The shipped build logs nothing.

#include <filesystem>
#include <vector>

namespace zuv::platform {

enum class DurableStep { write, fsync, rename, unlink };

struct DurableEvent {
    DurableStep step;
    std::filesystem::path path; // the file or folder; for a rename its source
    std::filesystem::path to{}; // for a rename its destination

    bool operator==(const DurableEvent&) const = default;
};

#ifdef ZUV_TEST_HOOKS

void log_durable_step(DurableStep step, const std::filesystem::path& path,
                      const std::filesystem::path& to = {});
// Empties the log and starts logging.
void start_durable_log();
// The steps logged since the start; logging stops.
std::vector<DurableEvent> take_durable_log();

#else

inline void log_durable_step(DurableStep, const std::filesystem::path&,
                             const std::filesystem::path& = {}) {}

#endif

} // namespace zuv::platform
