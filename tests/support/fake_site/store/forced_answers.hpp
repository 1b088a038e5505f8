#pragma once
// The answers a test forces on a path in place of the site's own, each for a number of requests,
// and the delays they are held back by until they run out or are released.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "support/fake_site/site_records.hpp"

namespace zuv::testing::fake_site {

class ForcedAnswers {
public:
    // The next `times` requests of `path` get `answer` (every_answer: all of them); it replaces
    // what was forced on the path before.
    void force(std::string path, ForcedAnswer answer, unsigned times);
    // The answer forced on the path, one of its times used up; none when nothing is.
    std::optional<ForcedAnswer> take(const std::string& path);

    // Waits out a forced answer's delay, or until release() or stop().
    void hold(std::chrono::milliseconds delay);
    // Every delay held now ends.
    void release();
    // Every delay held now ends, and later ones do not wait: the site is closing.
    void stop();

private:
    struct Forced {
        ForcedAnswer answer;
        unsigned left = 1; // every_answer: no end
    };

    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::uint64_t releases_ = 0;
    std::map<std::string, Forced> forced_;
};

} // namespace zuv::testing::fake_site
