/*
 * Keeps one downloaded release on disk and finds it again later. Saving clears the folder, writes
 * the installer and then the record that names it. Loading accepts the record only if it parses,
 * is newer than the running version and names an installer that is present. Both sides derive the
 * file name from the parsed version, which ties record and installer together.
 */
#include "app_update/saved_download.hpp"

#include <system_error>
#include <utility>

#include "app_update/build_target.hpp"
#include "app_update/release_notes.hpp"
#include "json/record.hpp"
#include "platform/bounded_read.hpp"
#include "platform/durable_file.hpp"
#include "text/lossy_utf8.hpp"

namespace zuv::app_update {
namespace {

// A record holds one manifest; anything larger is not ours.
constexpr std::size_t pending_size_limit = 4 * 1024 * 1024;

// The result serves for comparing names only; files are reached through their original path, since
// a lossy text may no longer match the name on disk.
std::string file_name_text(const std::filesystem::path& name) {
    std::string text;
    text::decode_lossy_utf8(name.native(), [&text](std::string_view piece) { text += piece; });
    return text;
}

// The old content is given up on opening, so a failure part way does not bring it back. The result
// of `close` is checked too, so an error that shows up only there still fails the save.
std::expected<void, std::string> write_in_place(const std::filesystem::path& path,
                                                std::string_view bytes, unsigned mode) {
    auto file = platform::DurableFile::open_truncated(path, mode);
    if (!file) {
        return std::unexpected(file.error().message());
    }
    if (auto written = file->write_all(bytes); !written) {
        return std::unexpected(written.error().message());
    }
    if (auto closed = file->close(); !closed) {
        return std::unexpected(closed.error().message());
    }
    return {};
}

} // namespace

// Loading compares a record's `file` with this result, so changing the format makes downloads
// saved under the old one be ignored.
std::string installer_file_name(const ReleaseVersion& version) {
    return "zuv-skills_" + version.text() + "_" + target_arch;
}

std::optional<std::string> manifest_date(const nlohmann::json& manifest) {
    if (!manifest.is_object()) {
        return std::nullopt;
    }
    const auto member = manifest.find("pub_date");
    if (member == manifest.end() || !member->is_string()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

std::optional<Cached> parse_cached(std::string_view text) {
    auto cached = json::read<Cached>(text, json::strict());
    if (!cached) {
        return std::nullopt;
    }
    return std::move(*cached);
}

std::expected<Release, std::string> save_downloaded_update(const std::filesystem::path& data_dir,
                                                           const UpdateHandle& release,
                                                           std::string_view installer) {
    // Parsed before the folder is touched, so an invalid version leaves an earlier saved download
    // in place.
    const std::optional<ReleaseVersion> version = parse_release_version(release.version);
    if (!version) {
        return std::unexpected(invalid_version_text);
    }
    const std::filesystem::path updates_dir = data_dir / updates_folder_name;
    std::error_code error;
    std::filesystem::create_directories(updates_dir, error);
    if (error) {
        return std::unexpected(error.message());
    }
    // With nothing kept, the earlier record and installer are deleted before the new ones are
    // written; a later failure does not restore them.
    clean_update_folder(updates_dir, std::nullopt);

    // The version is stored in its normalised form: "v1.2.3" is saved as "1.2.3", and the file
    // name is built from the same parsed value.
    Cached cached{.version = version->text(),
                  .notes = clean_release_notes(release.notes),
                  .date = manifest_date(release.manifest),
                  .file = installer_file_name(*version),
                  .raw = release.manifest};
    // The installer goes first, so that the record is written only once the file it names is
    // complete.
    if (auto written = write_in_place(updates_dir / cached.file, installer, 0755); !written) {
        return std::unexpected(std::move(written.error()));
    }
    const std::string record = json::dump(cached, json::Style::pretty);
    if (auto written = write_in_place(updates_dir / pending_record_name, record, 0644); !written) {
        return std::unexpected(std::move(written.error()));
    }
    return Release{.version = cached.version, .notes = cached.notes, .date = cached.date};
}

std::optional<Cached> load_pending_update(const std::filesystem::path& updates_dir,
                                          const ReleaseVersion& running) {
    auto text = platform::read_file_bounded(updates_dir / pending_record_name, pending_size_limit);
    if (!text) {
        return std::nullopt;
    }
    std::optional<Cached> cached = parse_cached(*text);
    if (!cached) {
        return std::nullopt;
    }
    const std::optional<ReleaseVersion> version = parse_release_version(cached->version);
    // Requiring the exact derived name also keeps a record from pointing at another file or,
    // through a path such as "../x", outside the folder. An equal version is refused too, so a
    // release already running is not offered again.
    if (!version || !(*version > running) || cached->file != installer_file_name(*version)) {
        return std::nullopt;
    }
    std::error_code error;
    // A missing installer and a failed query both give false here instead of throwing.
    if (!std::filesystem::is_regular_file(updates_dir / cached->file, error)) {
        return std::nullopt;
    }
    return cached;
}

void clean_update_folder(const std::filesystem::path& updates_dir,
                         const std::optional<Cached>& kept) {
    std::error_code error;
    std::filesystem::directory_iterator entries(updates_dir, error);
    if (error) {
        return;
    }
    // Stepping with an error code avoids exceptions; on an error the iterator becomes the end
    // iterator and the loop stops.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
        const std::string name = file_name_text(entry.path().filename());
        if (kept && (name == kept->file || name == pending_record_name)) {
            continue;
        }
        std::error_code status_error;
        // Looks at the entry itself and does not follow links, so a link to a folder is deleted as
        // a link and its target stays.
        const std::filesystem::file_status status = entry.symlink_status(status_error);
        if (status_error || status.type() == std::filesystem::file_type::directory) {
            continue;
        }
        std::error_code remove_error;
        std::filesystem::remove(entry.path(), remove_error);
    }
}

} // namespace zuv::app_update
