/*
 * Fetches the release the last check offered, has it saved and answers it. download_app_update
 * works on its own copy of the checked handle and answers straight from the updates folder when
 * that version is already there. Otherwise the bytes pass through download_release and then
 * save_downloaded_update. Failures of those two are logged, while the refusals before them are
 * only answered.
 */
#include "app_update/update_download.hpp"

#include <chrono>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "app_update/busy_hold.hpp"
#include "app_update/release_download.hpp"
#include "app_update/saved_download.hpp"
#include "app_update/update_check.hpp"
#include "app_update/update_log.hpp"

namespace zuv::app_update {
namespace {

constexpr std::chrono::seconds download_timeout{900};

// The release the last check offered.
std::expected<UpdateHandle, std::string> last_checked_release(AppUpdateState& state) {
    auto slot = state.lastChecked.lock();
    if (!slot) {
        return std::unexpected(state_unavailable_text);
    }
    if (!**slot) {
        return std::unexpected(check_first_text);
    }
    // Returns a copy, so the lock is released before the long network wait. The stars go through
    // the optional, the guard and the optional handle inside it.
    return ***slot;
}

// The saved download when it holds exactly this release.
std::optional<Release> saved_same_release(const AppUpdateState& state, const UpdateHandle& handle) {
    const std::optional<Cached> saved = load_pending_update(state.updatesDir(), state.running);
    if (!saved) {
        return std::nullopt;
    }
    const std::optional<ReleaseVersion> saved_version = parse_release_version(saved->version);
    const std::optional<ReleaseVersion> offered = parse_release_version(handle.version);
    // A version that does not parse on either side counts as no match, which leads to a new
    // download.
    if (!saved_version || !offered || *saved_version != *offered) {
        return std::nullopt;
    }
    return Release{.version = saved->version, .notes = saved->notes, .date = saved->date};
}

} // namespace

std::expected<Release, std::string> download_app_update(AppUpdateState& state,
                                                        const ProgressSink& progress) {
    if (state.reason) {
        return std::unexpected(fmt::format("Updates are off ({}).", *state.reason));
    }
    // Kept in a local until the function returns, so it covers the download and the save as well.
    const std::optional<BusyHold> hold = BusyHold::take(state.busy);
    if (!hold) {
        return std::unexpected(check_running_text);
    }
    auto handle = last_checked_release(state);
    if (!handle) {
        return std::unexpected(std::move(handle.error()));
    }
    if (auto saved = saved_same_release(state, *handle)) {
        return std::move(*saved);
    }

    // Replaces the check's limit, which was meant for a small manifest, with 900 seconds. Only the
    // local copy changes.
    handle->timeout = download_timeout;
    ProgressCounter counter(handle->version);
    const auto on_piece = [&](std::uint64_t size, std::optional<std::uint64_t> total) {
        // counter.add may give no event for a piece. An empty sink is allowed and is tested
        // because calling an empty std::function throws.
        if (auto event = counter.add(size, total); event && progress) {
            progress(*event);
        }
    };
    auto bytes = download_release(*handle, state.publicKey, on_piece, state.downloadLimit);
    if (!bytes) {
        return std::unexpected(
            log_update_failure(state.dataDir, "download", std::move(bytes.error())));
    }
    auto saved = save_downloaded_update(state.dataDir, *handle, *bytes);
    if (!saved) {
        return std::unexpected(
            log_update_failure(state.dataDir, "saving the download", std::move(saved.error())));
    }
    append_update_log(state.dataDir, fmt::format("{} downloaded and verified ({} bytes)",
                                                 saved->version, bytes->size()));
    return std::move(*saved);
}

} // namespace zuv::app_update
