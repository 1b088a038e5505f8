/*
 * Puts the saved download in the place of the program file and asks for a restart.
 * install_app_update finds the saved release, gets its signature through handle_for, reads the
 * file, records the attempt and then lets run_install_job verify and replace. The attempt is
 * recorded first, so one that fails afterwards is still on record. The file is read once and the
 * same bytes are verified and written, so a change on disk in between has no effect.
 */
#include "app_update/update_install.hpp"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "app_update/program_replace.hpp"
#include "app_update/saved_download.hpp"
#include "app_update/update_client.hpp"
#include "app_update/update_log.hpp"
#include "app_update/update_signature.hpp"
#include "app_update/update_status.hpp"
#include "platform/bounded_read.hpp"

namespace zuv::app_update {
namespace {

constexpr char step[] = "install";

std::expected<std::optional<UpdateHandle>, std::string> remembered_release(AppUpdateState& state) {
    auto slot = state.lastChecked.lock();
    if (!slot) {
        return std::unexpected(state_unavailable_text);
    }
    // Copied out under the lock. An empty slot is passed on and not refused as in the download,
    // because handle_for can rebuild the handle from the saved manifest.
    return **slot;
}

// The handle of the saved release: the one the last check offered when it names the same
// version, else rebuilt from the saved manifest without a request.
std::expected<UpdateHandle, std::string> handle_for(AppUpdateState& state, const Cached& saved,
                                                    std::optional<UpdateHandle> remembered) {
    const std::optional<ReleaseVersion> saved_version = parse_release_version(saved.version);
    if (remembered) {
        const std::optional<ReleaseVersion> version = parse_release_version(remembered->version);
        // The signature in a handle belongs to one release only. If 1.5.0 is saved and a later
        // check offered 1.6.0, the remembered handle does not fit the saved file and the one for
        // 1.5.0 is rebuilt below.
        if (version && saved_version && *version == *saved_version) {
            return std::move(*remembered);
        }
    }
    // No request follows, so no time limit is needed. build still checks the endpoints, so an
    // empty or disallowed list fails the install here although judge contacts none of them.
    auto client = UpdateClient::build({.endpoints = state.manifestEndpoints,
                                       .timeout = std::nullopt,
                                       .current = state.running,
                                       .kind = state.kind});
    if (!client) {
        return std::unexpected(log_update_failure(state.dataDir, step, std::move(client.error())));
    }
    auto judged = client->judge(saved.raw);
    if (!judged) {
        return std::unexpected(log_update_failure(state.dataDir, step, std::move(judged.error())));
    }
    return drop_stale_update(std::move(*judged), state);
}

// The blocking part: the signature of exactly the bytes read, then those bytes in the place
// of the program file.
std::expected<void, std::string> verify_and_replace(const AppUpdateState& state,
                                                    const UpdateHandle& handle,
                                                    const std::string& bytes) {
    if (!state.programFile) {
        return std::unexpected("The program file of this copy is unknown.");
    }
    // The program file is not touched until the signature has been checked over these bytes; a
    // failure is returned as it is.
    if (auto verified =
            verify_update_signature(state.publicKey, handle.signature, bytes, handle.version);
        !verified) {
        return verified;
    }
    return replace_program_file(*state.programFile, bytes);
}

// The job ends with its own outcome, or with the text of what stopped it.
std::expected<void, std::string>
run_install_job(const AppUpdateState& state, const UpdateHandle& handle, const std::string& bytes) {
    // Turns a standard exception into a text, so the caller logs and answers it like other
    // failures and does not reach the restart.
    try {
        return verify_and_replace(state, handle, bytes);
    } catch (const std::exception& error) {
        return std::unexpected(fmt::format("the install job failed: {}", error.what()));
    }
}

} // namespace

std::expected<Record, std::string> record_update_attempt(AppUpdateState& state,
                                                         AttemptStart attempt) {
    auto held = state.record.lock();
    if (!held) {
        return std::unexpected(record_unavailable_text);
    }
    Record& record = **held;
    record.attempts.push_back(Attempt{.version = std::move(attempt.version),
                                      .from = std::move(attempt.from),
                                      .at = now_in_milliseconds(),
                                      .notes = std::move(attempt.notes)});
    // Drops the oldest entries from the front: with 20 kept and 21 present, exactly the first
    // goes. The size test is needed because with fewer entries the end iterator minus 20 would lie
    // before the beginning.
    if (record.attempts.size() > attempts_kept) {
        record.attempts.erase(record.attempts.begin(),
                              record.attempts.end() - static_cast<std::ptrdiff_t>(attempts_kept));
    }
    if (auto saved = save_update_record(state.dataDir / update_record_name, record); !saved) {
        return std::unexpected(std::move(saved.error()));
    }
    // The answer is a copy made while the lock is still held.
    return record;
}

std::expected<UpdateHandle, std::string> drop_stale_update(std::optional<UpdateHandle> judged,
                                                           AppUpdateState& state) {
    if (judged) {
        return std::move(*judged);
    }
    // With the folder emptied, the next install finds no download and does not judge the same
    // outdated manifest again.
    clean_update_folder(state.updatesDir(), std::nullopt);
    return std::unexpected(log_update_failure(state.dataDir, step, no_longer_newer_text));
}

std::expected<void, std::string> install_app_update(AppUpdateState& state, shell::AppHandle& app) {
    if (state.reason) {
        return std::unexpected(fmt::format("Updates are off ({}).", *state.reason));
    }
    const std::optional<Cached> saved = load_pending_update(state.updatesDir(), state.running);
    if (!saved) {
        return std::unexpected(no_download_text);
    }
    auto remembered = remembered_release(state);
    if (!remembered) {
        return std::unexpected(std::move(remembered.error()));
    }
    auto handle = handle_for(state, *saved, std::move(*remembered));
    if (!handle) {
        // Not logged here, since handle_for and drop_stale_update have already logged their
        // failures.
        return std::unexpected(std::move(handle.error()));
    }
    // Read before the attempt is recorded, so a missing, unreadable or oversized file leaves no
    // attempt behind. The bound is the same downloadLimit the download is given.
    auto bytes = platform::read_file_bounded(state.updatesDir() / saved->file,
                                             static_cast<std::size_t>(state.downloadLimit));
    if (!bytes) {
        return std::unexpected(log_update_failure(state.dataDir, step, bytes.error().message()));
    }
    if (auto recorded = record_update_attempt(
            state,
            {.version = saved->version, .from = state.running.text(), .notes = saved->notes});
        !recorded) {
        // An attempt that cannot be saved stops the install while the program file is still the
        // old one.
        return std::unexpected(
            log_update_failure(state.dataDir, step, std::move(recorded.error())));
    }
    append_update_log(
        state.dataDir,
        fmt::format("installing {} (replace the program file, then reopen)", saved->version));
    if (auto installed = run_install_job(state, *handle, *bytes); !installed) {
        return std::unexpected(
            log_update_failure(state.dataDir, step, std::move(installed.error())));
    }
    // programFile is set at this point: verify_and_replace fails without it, and that failure has
    // returned above.
    app.restart({.program = *state.programFile, .arguments = state.arguments});
    return {};
}

} // namespace zuv::app_update
