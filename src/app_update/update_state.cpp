#include "app_update/update_state.hpp"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "app_update/program_replace.hpp"
#include "app_update/saved_download.hpp"
#include "app_update/update_log.hpp"
#include "platform/durable_file.hpp"

namespace zuv::app_update {
namespace {

constexpr char write_probe_name[] = ".zuv-skills-update-probe";

// Whether a file can be made beside the program file: the one test that answers for every
// cause (ownership, a read-only mount, a missing folder), where access(2) misses some.
bool folder_takes_files(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / write_probe_name;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto file = platform::DurableFile::create_new(probe, 0600);
        if (file) {
            (void)file->close();
            std::error_code ignored;
            std::filesystem::remove(probe, ignored);
            return true;
        }
        if (file.error() != std::errc::file_exists) {
            return false;
        }
        // A leftover of an earlier probe.
        std::error_code removed;
        std::filesystem::remove(probe, removed);
        if (removed) {
            return false;
        }
    }
    return false;
}

// The release this start is the first one on: the running version when the last start ran an
// older one, with the notes of the newest attempt that installed exactly this version.
std::optional<Release> just_updated_release(const Record& record, const ReleaseVersion& running) {
    if (!record.lastRunVersion) {
        return std::nullopt;
    }
    const std::optional<ReleaseVersion> last_run = parse_release_version(*record.lastRunVersion);
    if (!last_run || !(running > *last_run)) {
        return std::nullopt;
    }
    Release release{.version = running.text()};
    for (auto attempt = record.attempts.rbegin(); attempt != record.attempts.rend(); ++attempt) {
        const std::optional<ReleaseVersion> version = parse_release_version(attempt->version);
        if (version && *version == running) {
            release.notes = attempt->notes;
            break;
        }
    }
    return release;
}

} // namespace

std::filesystem::path AppUpdateState::updatesDir() const {
    return dataDir / updates_folder_name;
}

std::optional<std::string> update_reason(const UpdateCopy& copy) {
    if (copy.kind != config::PackageKind::user_binary) {
        return not_installed_reason;
    }
    if (!copy.programFile || !folder_takes_files(copy.programFile->parent_path())) {
        return not_writable_reason;
    }
    return std::nullopt;
}

std::shared_ptr<AppUpdateState> load_update_state(const std::filesystem::path& data_dir,
                                                  const ReleaseVersion& running,
                                                  const UpdateCopy& copy) {
    auto state = std::make_shared<AppUpdateState>();
    state->dataDir = data_dir;
    state->running = running;
    state->reason = update_reason(copy);
    state->programFile = copy.programFile;
    state->kind = copy.kind;
    state->manifestEndpoints = copy.manifestEndpoints;
    state->publicKey = copy.publicKey;
    state->arguments = copy.arguments;

    const std::optional<Record> stored = read_update_record(data_dir);
    Record record = stored.value_or(Record{});
    // Read from the record whether or not this copy updates itself; only a copy that does
    // stamps the version it ran, so another copy reports the same release at every start.
    state->justUpdated = just_updated_release(record, running);
    if (state->supported()) {
        const std::string running_text = running.text();
        if (record.lastRunVersion != running_text) {
            record.lastRunVersion = running_text;
            (void)save_update_record(data_dir / update_record_name, record);
        }
    }
    if (auto held = state->record.lock()) {
        **held = record;
    }

    if (state->supported()) {
        // An install killed before its rename leaves its whole new program beside this one.
        remove_staged_program_files(*state->programFile);
        const std::filesystem::path updates = state->updatesDir();
        clean_update_folder(updates, load_pending_update(updates, running));
        if (!record.attempts.empty()) {
            const Attempt& last = record.attempts.back();
            const std::optional<ReleaseVersion> version = parse_release_version(last.version);
            if (version && *version > running) {
                append_update_log(
                    data_dir,
                    fmt::format("still on {} after installing {} was started (the setup did "
                                "not finish)",
                                running.text(), last.version));
            }
        }
    }
    return state;
}

Record snapshot_update_record(AppUpdateState& state) {
    auto held = state.record.lock();
    if (!held) {
        return Record{};
    }
    return **held;
}

} // namespace zuv::app_update
