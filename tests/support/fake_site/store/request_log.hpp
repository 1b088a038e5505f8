#pragma once
// Every request the site's areas received, in the order they came (the control routes' own
// requests are not among them).

#include <mutex>
#include <vector>

#include "support/fake_site/site_records.hpp"

namespace zuv::testing::fake_site {

class RequestLog {
public:
    void add(LoggedRequest request) {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }

    std::vector<LoggedRequest> all() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<LoggedRequest> requests_;
};

} // namespace zuv::testing::fake_site
