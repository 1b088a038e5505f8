#pragma once
// How an install tells where it is: the callback the command hands down, the reports built for
// it, and the rule of the download reports of a revision archive.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "installer/records/install_progress.hpp"

namespace zuv::installer {

// Called synchronously on the installing thread for every report; it never fails the install.
using ProgressCallback = std::function<void(const InstallProgress&)>;

// Builds each report with the running install's item and agent ids.
class ProgressReporter {
public:
    ProgressReporter(std::string item_id, std::string agent_id, ProgressCallback callback)
        : item_id_(std::move(item_id)), agent_id_(std::move(agent_id)),
          callback_(std::move(callback)) {}

    void report_progress(InstallStage stage, std::string_view message, std::uint64_t bytes = 0,
                         std::optional<std::uint64_t> total = std::nullopt) const;

private:
    std::string item_id_;
    std::string agent_id_;
    ProgressCallback callback_;
};

// One download report each time at least this much more has arrived.
inline constexpr std::uint64_t download_report_step = 524'288;

// The download reports of a revision archive: after each read, whether one is due.
class DownloadReports {
public:
    // The length to report after a read left `received` bytes in all, or none.
    std::optional<std::uint64_t> after_read(std::uint64_t received);

private:
    std::uint64_t last_reported_ = 0;
};

} // namespace zuv::installer
