#pragma once
// The installations the measurement registered: each identity the site issued, so that the
// signed uploads can be checked against its secret.

#include <mutex>
#include <vector>

#include "support/fake_site/site_records.hpp"
#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {

class MeasurementInstalls {
public:
    // A new identity from the system's random source, kept.
    MeasurementInstall issue() {
        MeasurementInstall issued{.install = random_hex(16), .secret = random_hex(32)};
        std::lock_guard lock(mutex_);
        issued_.push_back(issued);
        return issued;
    }

    std::vector<MeasurementInstall> issued() const {
        std::lock_guard lock(mutex_);
        return issued_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<MeasurementInstall> issued_;
};

} // namespace zuv::testing::fake_site
