#pragma once
// The busy flag of the check and the download, taken with one exchange and cleared on every
// way out.

#include <atomic>
#include <optional>

namespace zuv::app_update {

class BusyHold {
public:
    // The hold, or none when another check or download has the flag.
    [[nodiscard]] static std::optional<BusyHold> take(std::atomic<bool>& busy) {
        if (busy.exchange(true)) {
            return std::nullopt;
        }
        return BusyHold(busy);
    }
    BusyHold(BusyHold&& other) noexcept : busy_(other.busy_) { other.busy_ = nullptr; }
    BusyHold& operator=(BusyHold&&) = delete;
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;
    ~BusyHold() {
        if (busy_ != nullptr) {
            busy_->store(false);
        }
    }

private:
    explicit BusyHold(std::atomic<bool>& busy) : busy_(&busy) {}
    std::atomic<bool>* busy_;
};

} // namespace zuv::app_update
