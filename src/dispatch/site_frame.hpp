#pragma once
// The frame of a site command: note the client's session generation, run the job, and when the
// generation moved meanwhile emit "site-session" with the current session view to window
// "main" before the answer. A job that throws skips the comparison (the caller answers the
// failure), so a job that did not complete announces nothing.

#include <cstdint>
#include <expected>
#include <functional>
#include <utility>

#include "shell/app_handle.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::dispatch {

// Emits "site-session" when the generation differs from `noted`; a failing emit is ignored.
void announce_session_change(shell::AppHandle& app, const site::SiteClient& client,
                             std::uint64_t noted);

// What a site command's body hands back when part of its work belongs after the frame: the
// step runs once "site-session" went out (when it had to), and its outcome is the answer. A
// body answers it inside std::expected, so that a failed job ends the call in the frame.
template <class T>
struct AfterFrame {
    std::function<std::expected<T, site::SiteError>()> step;
};

template <class T>
struct is_after_frame : std::false_type {};
template <class T>
struct is_after_frame<std::expected<AfterFrame<T>, site::SiteError>> : std::true_type {};

template <class Job>
auto run_site_frame(shell::AppHandle& app, const site::SiteClient& client, Job&& job) {
    const std::uint64_t noted = client.session_generation();
    auto outcome = std::forward<Job>(job)();
    announce_session_change(app, client, noted);
    return outcome;
}

} // namespace zuv::dispatch
