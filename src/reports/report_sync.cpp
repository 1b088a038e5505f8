/*
 * Runs one sync as a chain of permission, ingest, client and upload, where the first failure ends
 * the run and its text is the answer. Steps already done are not undone.
 */
#include "reports/report_sync.hpp"

#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/ingest.hpp"
#include "reports/upload.hpp"
#include "reports/upload/upload_transport.hpp"

namespace zuv::reports {

std::expected<SyncReport, std::string> sync_reports(const ReportsState& state,
                                                    const SkillKeyContext& context,
                                                    std::string_view site_setting,
                                                    platform::UserKeyStore& keys) {
    if (!report_upload_allowed(state)) {
        return std::unexpected(std::string(upload_turned_off_text));
    }
    if (auto ingested = ingest_agent_reports(state, context, unix_now_ms()); !ingested) {
        return std::unexpected(ingested.error());
    }
    // Built after the ingest, so a site setting it refuses does not keep the inbox from being
    // taken in.
    auto client = build_upload_client(site_setting);
    if (!client) {
        return std::unexpected(client.error());
    }
    // The clock is read again because the ingest may have taken a while.
    return upload_reports(state, *client, client->base_url(), unix_now_ms(), keys);
}

} // namespace zuv::reports
