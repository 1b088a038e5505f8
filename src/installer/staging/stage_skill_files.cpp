/*
 * Builds a skill folder in a staging folder, then hands it to the journal to be put in place. Data
 * runs from the archive files in memory to disk, and the fingerprint is then taken from the disk
 * copy. The paths collected while writing decide what is flushed. Each step returns at its first
 * failure, and the staging folder's destructor does the cleaning up.
 */
#include "installer/staging/stage_skill_files.hpp"

#include <vector>

#include "base/try.hpp"
#include "installer/fingerprint/skill_fingerprint.hpp"
#include "installer/journal/journaled_change.hpp"
#include "installer/journal/skill_changes.hpp"
#include "installer/staging/staged_flush.hpp"
#include "installer/staging/staging_folder.hpp"
#include "platform/durable_file.hpp"
#include "platform/failpoints.hpp"
#include "platform/make_directories.hpp"
#include "storage/created/missing_ancestors.hpp"
#include "storage/linked_target.hpp"
#include "storage/relative_path.hpp"

namespace zuv::installer {
namespace {

// Folders and files get what a plain mkdir or creat gives them: these less the umask.
constexpr unsigned folder_mode = 0777;
constexpr unsigned file_mode = 0666;

std::expected<void, std::string> failpoint(std::string_view name) {
    if (platform::failpoint_fires(name)) {
        return std::unexpected("failpoint " + std::string(name));
    }
    return {};
}

// Turns a platform error code into the text error that the other steps here return.
std::expected<void, std::string> text_of(std::expected<void, std::error_code> done) {
    if (!done) {
        return std::unexpected(done.error().message());
    }
    return {};
}

std::expected<void, std::string> write_new_file(const std::filesystem::path& path,
                                                std::string_view bytes) {
    auto file = platform::DurableFile::create_new(path, file_mode);
    if (!file) {
        return std::unexpected(file.error().message());
    }
    ZUV_TRY(text_of(file->write_all(bytes)));
    // The result of close is passed on because a write error may surface only there.
    return text_of(file->close());
}

std::expected<void, std::string> write_files(const std::filesystem::path& staging,
                                             std::span<const ArchiveFile> files,
                                             StagedPaths& written) {
    for (const ArchiveFile& file : files) {
        // Has to come before the join: an absolute path on the right of `/` would replace the
        // staging folder altogether.
        ZUV_TRY(storage::validate_relative_path(file.path));
        const std::filesystem::path path = staging / file.path;
        ZUV_TRY(text_of(platform::make_directories(path.parent_path(), folder_mode)));
        ZUV_TRY(failpoint("stage.file"));
        ZUV_TRY(write_new_file(path, file.bytes));
        written.add_file(staging, file.path);
    }
    return {};
}

// The folders above the staging folder whose entries staging changed: the skills folder, where
// the staging folder was made and the final rename lands, and the parent of each folder made on
// the way to it (`missing`, nearest first).
std::vector<std::filesystem::path> changed_above(const std::filesystem::path& skills,
                                                 std::span<const std::filesystem::path> missing) {
    // With skills "/h/.x/skills" and both it and "/h/.x" missing, this gives "/h/.x/skills",
    // "/h/.x", "/h". With nothing missing it is the skills folder alone.
    std::vector<std::filesystem::path> above{skills};
    for (const std::filesystem::path& made : missing) {
        above.push_back(made.parent_path());
    }
    return above;
}

} // namespace

std::expected<void, std::string>
stage_skill_files(storage::Workspace& workspace, storage::CreatedFiles& created,
                  const agents::Agent& agent, storage::Installed& record,
                  const std::filesystem::path& target, std::span<const ArchiveFile> files,
                  std::string_view revision, std::optional<std::string> replaces) {
    ZUV_TRY(storage::refuse_linked_target(target, trusted_bases(workspace)));

    ZUV_TRY(failpoint("stage.created_list"));
    // Listed before make_directories, after which nothing would be missing any more. Recording
    // comes before creating, so a stop between the two cannot leave a new folder unrecorded.
    const std::vector<std::filesystem::path> missing =
        storage::list_missing_ancestors(agent.skills);
    ZUV_TRY(created.record_created_dirs(missing));
    ZUV_TRY(failpoint("stage.skills_folder"));
    ZUV_TRY(text_of(platform::make_directories(agent.skills, folder_mode)));

    ZUV_TRY(failpoint("stage.staging_folder"));
    // Must stay alive until apply_skill_install has returned, since its destructor removes the
    // folder if it is still there.
    const StagingFolder staging = ZUV_TRY(StagingFolder::create(agent.skills));
    StagedPaths written;
    ZUV_TRY(write_files(staging.path(), files, written));

    ZUV_TRY(failpoint("stage.sync"));
    ZUV_TRY(
        flush_staged(written.flush_order(staging.path(), changed_above(agent.skills, missing))));

    ZUV_TRY(failpoint("stage.fingerprint"));
    std::string fingerprint = ZUV_TRY(skill_fingerprint(staging.path(), trusted_bases(workspace)));
    // The record is touched only once staging has succeeded, so an earlier failure leaves these
    // three fields as they were.
    record.hash = std::move(fingerprint);
    record.revision = std::string(revision);
    // The final place, not the staging path the files are in at this moment.
    record.path = target.string();
    return apply_skill_install(workspace, record, staging.path(), std::move(replaces));
}

} // namespace zuv::installer
