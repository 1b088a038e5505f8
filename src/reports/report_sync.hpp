#pragma once
// The job of reports_sync, run with the reports lock held: nothing at all while report upload
// is not allowed; else the inbox taken in, then a fresh upload client for the site and one
// upload run (upload.hpp) through it.

#include <expected>
#include <string>
#include <string_view>

#include "platform/user_key_store.hpp"
#include "reports/inbox_state.hpp"
#include "reports/reports_state.hpp"

namespace zuv::reports {

struct SkillKeyContext;

// The run's counters, or the text of the step that failed: upload turned off, the ingest, the
// client's builder or the upload. `site_setting` is the configured site address.
[[nodiscard]] std::expected<SyncReport, std::string> sync_reports(const ReportsState& state,
                                                                  const SkillKeyContext& context,
                                                                  std::string_view site_setting,
                                                                  platform::UserKeyStore& keys);

} // namespace zuv::reports
