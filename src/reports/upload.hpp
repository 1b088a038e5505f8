#pragma once
// The report upload: the outbox entries that are due go to the site's "benchmarkresults" in
// signed batches, and each entry learns from the answer whether it was sent, rejected, kept on
// this computer or postponed. Only reports_sync runs it, with the reports lock held; the
// reports worker never uploads reports.
//
// One run reads the clock once (the caller passes it) and, in order:
//   - entries received or dated at or before the last forgetting become local;
//   - pending entries dated more than 603,000,000 ms before now are rejected as "expired";
//   - the due ones (pending, nextAttemptAt absent or not later than now) are sent in batches of
//     at most 50 whose size estimate (64, plus each report's length plus 1) stays within
//     245,760 bytes; a batch's first entry is always taken, however large;
//   - 2xx marks the batch sent; 400, 413 and 422 are permanent (rejected at 8 attempts, else
//     backed off, and the run goes on); any other failure backs the batch off, postpones the
//     untried due entries by 60 s (or the 429 wait) and ends the sending; a 401 also removes
//     the identity, requeueing the inventory installs first while measurement is on;
//   - the outbox is written once, then lastSync in inbox.json.
//
// The body is {"reports":[...],"schema":"zuv.benchmark-result/1"}, compact, every object's
// members in ascending byte order of their keys; it is signed as the measurement batches are,
// with "x-zuv-install" and "x-zuv-imza".

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_key_store.hpp"
#include "reports/inbox_state.hpp"
#include "reports/outbox.hpp"
#include "reports/reports_state.hpp"
#include "reports/upload/upload_transport.hpp"

namespace zuv::reports {

inline constexpr std::string_view report_upload_path = "benchmarkresults";
inline constexpr std::string_view report_schema = "zuv.benchmark-result/1";
inline constexpr std::string_view upload_turned_off_text = "Report upload is turned off.";
inline constexpr std::string_view expired_text = "expired";

// A pending report older than this (by its own "at") is no longer sent.
inline constexpr std::int64_t report_expiry_ms = 603'000'000;
inline constexpr std::size_t batch_report_limit = 50;
inline constexpr std::size_t batch_estimate_limit = 245'760;
// A permanent failure that brings an entry's attempts to this many rejects it.
inline constexpr std::uint32_t rejection_attempts = 8;
// How long the untried due entries wait when a run stops, and a 429 without a usable
// retry-after.
inline constexpr std::int64_t untried_wait_ms = 60'000;
inline constexpr std::int64_t too_many_requests_wait_ms = 3'600'000;

// Report upload is switched on in settings.json and no measurement deletion is pending.
bool report_upload_allowed(const ReportsState& state);

// The positions, in list order, of the pending entries whose nextAttemptAt is absent or not
// later than `now_ms`.
std::vector<std::size_t> select_due_entries(const std::vector<Entry>& entries, std::int64_t now_ms);

// The wait after a failed attempt, `attempts` counting it: 60 s doubling with each attempt
// (twelve doublings at most), never more than 6 hours.
std::int64_t report_backoff_ms(std::uint32_t attempts);

// One run as above; `site_base_url` without a trailing "/", `now_ms` milliseconds since 1970.
// Fails before anything changes when upload is not allowed or the outbox cannot be read, and
// with the writer's text when the outbox or inbox.json cannot be written.
[[nodiscard]] std::expected<SyncReport, std::string>
upload_reports(const ReportsState& state, UploadTransport& transport,
               std::string_view site_base_url, std::int64_t now_ms, platform::UserKeyStore& keys);

} // namespace zuv::reports
