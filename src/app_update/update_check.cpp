/*
 * Runs one update check from start to finish and brings the shared state in line with the answer.
 * The check is refused when updates are off or another one holds `busy`; otherwise the client asks
 * the manifest endpoints. An offered release is remembered in `lastChecked`, while no offer clears
 * both that slot and the saved download.
 */
#include "app_update/update_check.hpp"

#include <utility>

#include <fmt/format.h>

#include "app_update/busy_hold.hpp"
#include "app_update/release_notes.hpp"
#include "app_update/saved_download.hpp"
#include "app_update/update_client.hpp"
#include "app_update/update_log.hpp"
#include "app_update/update_status.hpp"

namespace zuv::app_update {
namespace {

// The folder is cleaned before the lock is tried, so the saved download goes even when the state
// turns out to be unavailable.
std::expected<std::optional<Release>, std::string> no_release(AppUpdateState& state) {
    clean_update_folder(state.updatesDir(), std::nullopt);
    auto slot = state.lastChecked.lock();
    if (!slot) {
        return std::unexpected(state_unavailable_text);
    }
    slot->operator*().reset();
    return std::nullopt;
}

std::expected<std::optional<Release>, std::string> offered_release(AppUpdateState& state,
                                                                   UpdateHandle handle) {
    // Copies what the caller needs while `handle` is still whole; it is moved into the slot at the
    // end.
    Release release{.version = handle.version,
                    .notes = clean_release_notes(handle.notes),
                    .date = manifest_date(handle.manifest)};
    append_update_log(state.dataDir, fmt::format("{} is available (running {})", release.version,
                                                 state.running.text()));
    auto slot = state.lastChecked.lock();
    if (!slot) {
        return std::unexpected(state_unavailable_text);
    }
    **slot = std::move(handle);
    return release;
}

} // namespace

std::expected<std::optional<Release>, std::string> check_app_update(AppUpdateState& state) {
    if (state.reason) {
        return std::unexpected(fmt::format("Updates are off ({}).", *state.reason));
    }
    // Held until the function returns, so it covers the request and the state changes after it.
    const std::optional<BusyHold> hold = BusyHold::take(state.busy);
    if (!hold) {
        return std::unexpected(check_running_text);
    }

    auto client = UpdateClient::build({.endpoints = state.manifestEndpoints,
                                       .timeout = manifest_timeout,
                                       .current = state.running,
                                       .kind = state.kind});
    if (!client) {
        return std::unexpected(
            log_update_failure(state.dataDir, "check", std::move(client.error())));
    }
    auto offered = client->check();
    // The outer result tells whether the check worked, the inner one whether there is a release. A
    // failure returns here, leaving the remembered release and the saved download untouched.
    if (!offered) {
        return std::unexpected(
            log_update_failure(state.dataDir, "check", std::move(offered.error())));
    }
    (void)mark_update_checked(state);
    if (!*offered) {
        return no_release(state);
    }
    return offered_release(state, std::move(**offered));
}

} // namespace zuv::app_update
