#include "reports/reports_state.hpp"

#include "reports/identity.hpp"

namespace zuv::reports {

std::filesystem::path reports_inbox_root(const std::filesystem::path& home) {
    return home / ".zuv" / "reports";
}

std::filesystem::path reports_inbox_dir(const std::filesystem::path& home) {
    return reports_inbox_root(home) / "inbox";
}

ReportsState init_reports_state(const std::filesystem::path& home,
                                const std::filesystem::path& data_dir) {
    ReportsState state{.inboxRoot = reports_inbox_root(home), .privateDir = data_dir / "reports"};
    // Seals a plain identity left by an older version; the answer itself is not needed here.
    (void)load_install_identity(state);
    return state;
}

std::expected<GuardedReports::Access, std::string> lock_reports(GuardedReports& reports) {
    auto access = reports.lock();
    if (!access) {
        return std::unexpected(std::string(reports_lock_failed_text));
    }
    return std::move(*access);
}

} // namespace zuv::reports
