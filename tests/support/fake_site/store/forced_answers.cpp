/*
 * Keeps at most one forced answer per path and lets requests wait on a condition variable. One
 * mutex guards both, and a wait gives it up meanwhile.
 */
#include "support/fake_site/store/forced_answers.hpp"

#include <utility>

namespace zuv::testing::fake_site {

void ForcedAnswers::force(std::string path, ForcedAnswer answer, unsigned times) {
    std::lock_guard lock(mutex_);
    forced_[std::move(path)] = Forced{.answer = std::move(answer), .left = times};
}

std::optional<ForcedAnswer> ForcedAnswers::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto found = forced_.find(path);
    if (found == forced_.end()) {
        return std::nullopt;
    }
    ForcedAnswer answer = found->second.answer;
    // With two left, the first take leaves one and the second erases the entry, hence the copy
    // made beforehand.
    if (found->second.left != every_answer && --found->second.left == 0) {
        forced_.erase(found);
    }
    return answer;
}

void ForcedAnswers::hold(std::chrono::milliseconds delay) {
    if (delay.count() <= 0) {
        return;
    }
    std::unique_lock lock(mutex_);
    // Comparing with the count at the start means only a later release ends this wait, and
    // spurious wake-ups do not.
    const std::uint64_t noted = releases_;
    released_.wait_for(lock, delay, [&] { return stopping_ || releases_ != noted; });
}

void ForcedAnswers::release() {
    {
        std::lock_guard lock(mutex_);
        ++releases_;
    }
    released_.notify_all();
}

void ForcedAnswers::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
}

} // namespace zuv::testing::fake_site
