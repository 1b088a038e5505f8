#pragma once
// The frame of a site command: note the client's session generation, run the job, and when the
// generation moved meanwhile emit "site-session" with the current session view to window
// "main" before the answer. A job that throws skips the comparison (the caller answers the
// failure), so a job that did not complete announces nothing.

#include <cstdint>
#include <utility>

#include "shell/app_handle.hpp"
#include "site/client/site_client.hpp"

namespace zuv::dispatch {

// Emits "site-session" when the generation differs from `noted`; a failing emit is ignored.
void announce_session_change(shell::AppHandle& app, const site::SiteClient& client,
                             std::uint64_t noted);

template <class Job>
auto run_site_frame(shell::AppHandle& app, const site::SiteClient& client, Job&& job) {
    const std::uint64_t noted = client.session_generation();
    auto outcome = std::forward<Job>(job)();
    announce_session_change(app, client, noted);
    return outcome;
}

} // namespace zuv::dispatch
