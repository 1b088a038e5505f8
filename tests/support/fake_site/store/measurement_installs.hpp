#pragma once
// The installations the measurement registered: each identity the site issued, so that the
// signed uploads can be checked against its secret, the event batches and the task report
// batches they sent, and the deletions that made the site forget one.

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <string>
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
        known_.push_back(issued);
        return issued;
    }

    std::vector<MeasurementInstall> issued() const {
        std::lock_guard lock(mutex_);
        return issued_;
    }

    // The secret of an installation the site still knows.
    std::optional<std::string> secret_of(const std::string& install) const {
        std::lock_guard lock(mutex_);
        const auto found = std::ranges::find(known_, install, &MeasurementInstall::install);
        return found == known_.end() ? std::nullopt : std::optional(found->secret);
    }

    void receive(MeasurementBatch batch) {
        std::lock_guard lock(mutex_);
        batches_.push_back(std::move(batch));
    }

    std::vector<MeasurementBatch> batches() const {
        std::lock_guard lock(mutex_);
        return batches_;
    }

    // The report batch with its counts: a report whose id the site already holds (from any
    // installation, or earlier in the same batch) is a duplicate, any other is accepted.
    BenchmarkResultBatch receive_results(std::string install, std::string reports,
                                         const std::vector<std::string>& ids) {
        BenchmarkResultBatch batch{.install = std::move(install), .reports = std::move(reports)};
        std::lock_guard lock(mutex_);
        for (const std::string& id : ids) {
            if (report_ids_.insert(id).second) {
                ++batch.accepted;
            } else {
                ++batch.duplicate;
            }
        }
        results_.push_back(batch);
        return batch;
    }

    std::vector<BenchmarkResultBatch> results() const {
        std::lock_guard lock(mutex_);
        return results_;
    }

    // The installation and its batches are gone; later requests it signs are refused.
    void forget(const std::string& install) {
        std::lock_guard lock(mutex_);
        std::erase_if(known_,
                      [&](const MeasurementInstall& known) { return known.install == install; });
        std::erase_if(batches_,
                      [&](const MeasurementBatch& batch) { return batch.install == install; });
        forgotten_.push_back(install);
    }

    std::vector<std::string> forgotten() const {
        std::lock_guard lock(mutex_);
        return forgotten_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<MeasurementInstall> issued_;
    std::vector<MeasurementInstall> known_;
    std::vector<MeasurementBatch> batches_;
    std::vector<std::string> forgotten_;
    std::vector<BenchmarkResultBatch> results_;
    std::set<std::string> report_ids_;
};

} // namespace zuv::testing::fake_site
