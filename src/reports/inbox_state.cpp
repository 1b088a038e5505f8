/*
 * Ties inbox.json to the private record helpers and dumps two of its members as text, with the
 * schemas in the header deciding the keys and their order.
 */
#include "reports/inbox_state.hpp"

#include "reports/private_file.hpp"

namespace zuv::reports {
namespace {

// Load and save share this name, so one reads what the other wrote.
constexpr std::string_view inbox_file = "inbox.json";

} // namespace

InboxState load_inbox_state(const ReportsState& state) {
    return read_private_record<InboxState>(state, inbox_file);
}

std::expected<void, std::string> save_inbox_state(const ReportsState& state,
                                                  const InboxState& inbox) {
    return write_private_record(state, inbox_file, inbox);
}

std::string compact_ingest_stats(const std::optional<IngestStats>& stats) {
    return json::dump(stats);
}

std::string compact_sync_report(const std::optional<SyncReport>& report) {
    return json::dump(report);
}

} // namespace zuv::reports
