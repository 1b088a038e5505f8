/*
 * Adds each piece to a running count and reports progress once 131,072 bytes have gathered since
 * the last event or the count equals the announced total.
 */
#include "app_update/download_progress.hpp"

namespace zuv::app_update {

std::optional<UpdateProgress> ProgressCounter::add(std::uint64_t size,
                                                   std::optional<std::uint64_t> total) {
    received_ += size;
    const bool step_reached = received_ - at_last_event_ >= progress_step;
    const bool total_reached = total && received_ == *total;
    if (!step_reached && !total_reached) {
        return std::nullopt;
    }
    // The next step counts from here, not from a multiple of the step: after an event at 200,000
    // bytes the next is due at 331,072.
    at_last_event_ = received_;
    return UpdateProgress{.version = version_, .downloaded = received_, .total = total};
}

} // namespace zuv::app_update
