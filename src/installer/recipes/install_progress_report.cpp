/*
 * Passes the progress of an install to an optional callback and thins out the reports of a
 * download by the amount received.
 */
#include "installer/recipes/install_progress_report.hpp"

namespace zuv::installer {

void ProgressReporter::report_progress(InstallStage stage, std::string_view message,
                                       std::uint64_t bytes,
                                       std::optional<std::uint64_t> total) const {
    if (!callback_) {
        return;
    }
    const InstallProgress progress{.itemId = item_id_,
                                   .agentId = agent_id_,
                                   .stage = stage,
                                   .message = std::string(message),
                                   .bytes = bytes,
                                   .total = total};
    callback_(progress);
}

std::optional<std::uint64_t> DownloadReports::after_read(std::uint64_t received) {
    // Measured from the last reported length, not from fixed multiples: after a report at 600,000
    // bytes the next is due from 1,124,288.
    if (received < last_reported_ + download_report_step) {
        return std::nullopt;
    }
    last_reported_ = received;
    return received;
}

} // namespace zuv::installer
