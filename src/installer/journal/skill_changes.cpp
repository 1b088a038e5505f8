/*
 * Carries out the folder moves of install, removal, disable and enable, each as a callback given
 * to run_journaled_change together with a journal naming both folders. The callback does its
 * checks directly before the rename. It returns an error only when the folder was not moved and a
 * FileChangeDone when it was, so the two results must not be mixed up. Recovery later looks at the
 * same two paths, which is why the journal and the rename have to agree on them.
 */
#include "installer/journal/skill_changes.hpp"

#include "installer/fingerprint/skill_fingerprint.hpp"
#include "installer/journal/journaled_change.hpp"
#include "installer/journal/validation.hpp"
#include "platform/entry_info.hpp"
#include "platform/failpoints.hpp"
#include "platform/folder_move.hpp"
#include "platform/uuid.hpp"
#include "storage/created/same_path.hpp"

namespace zuv::installer {
namespace {

constexpr char target_appeared_text[] =
    "Kurulum sırasında hedef klasör oluşturulmuş. Dosyalar korundu.";
constexpr char removal_refused_text[] =
    "Skill dosyaları değişmiş. Dosyalarını korumak için kaldırma durduruldu.";
constexpr char switch_refused_text[] =
    "Skill dosyaları değişmiş. Dosyalarını korumak için işlem durduruldu.";

// For use inside a change callback, at points where no folder has been moved yet.
std::expected<FileChangeDone, std::string> unchanged(std::string text) {
    return std::unexpected(std::move(text));
}

// A rename that happened stands even when a parent folder could not be flushed after it.
std::expected<FileChangeDone, std::string> move(const std::filesystem::path& from,
                                                const std::filesystem::path& to) {
    auto moved = platform::move_folder_durably(from, to);
    if (!moved) {
        // The flush message travels inside FileChangeDone; returning it as an error would claim
        // the folder is still at `from`.
        if (moved.error().moved) {
            return FileChangeDone{moved.error().error.message()};
        }
        return std::unexpected(moved.error().error.message());
    }
    return FileChangeDone{};
}

// Nothing may change unless the folder is the one the record installed.
std::expected<void, std::string> require_installed_content(const storage::Workspace& workspace,
                                                           const storage::Installed& record,
                                                           const std::filesystem::path& folder,
                                                           const char* refused_text) {
    auto fingerprint = fingerprint_skill_dir(folder, trusted_bases(workspace));
    if (!fingerprint) {
        return std::unexpected(std::move(fingerprint.error()));
    }
    // The two emptiness tests come first because the last comparison dereferences both optionals.
    // A record without a hash is refused, since there is nothing to prove the folder is the
    // installed one.
    if (!*fingerprint || !record.hash || **fingerprint != *record.hash) {
        return std::unexpected(std::string(refused_text));
    }
    return {};
}

} // namespace

std::expected<void, std::string> apply_skill_install(storage::Workspace& workspace,
                                                     const storage::Installed& record,
                                                     const std::filesystem::path& staging,
                                                     std::optional<std::string> replaces) {
    // The staging path becomes the journal's working folder. pending_staging_path accepts it only
    // when its name is ".zuv-stage-" plus letters, digits or hyphens and its parent is that of the
    // record's path, so callers must stage there.
    auto journal = build_pending_change(ActivityAction::install, record,
                                        SkillChange{staging.string()}, std::move(replaces));
    if (!journal) {
        return std::unexpected(std::move(journal.error()));
    }
    const std::filesystem::path target(record.path);
    return run_journaled_change(
        workspace, *journal, [&]() -> std::expected<FileChangeDone, std::string> {
            if (auto safe = storage::refuse_linked_target(target, trusted_bases(workspace));
                !safe) {
                return unchanged(std::move(safe.error()));
            }
            // Whatever entry is found at the target stops the install, a file as much as a folder.
            // If the lookup finds nothing, the rename still replaces nothing should an entry
            // appear in between.
            if (platform::entry_info(target)) {
                return unchanged(target_appeared_text);
            }
            // Placed after the checks and before the rename, so when it fires both folders are as
            // they were.
            if (platform::failpoint_fires("change.skill_install")) {
                return unchanged("failpoint change.skill_install");
            }
            return move(staging, target);
        });
}

std::expected<void, std::string> apply_skill_removal(storage::Workspace& workspace,
                                                     const storage::Installed& record) {
    // A new suffix for each removal keeps the name apart from folders that earlier removals may
    // have left behind.
    auto suffix = platform::new_uuid_v4();
    if (!suffix) {
        return std::unexpected(std::move(suffix.error()));
    }
    const std::filesystem::path folder(record.path);
    // Staying in the same parent folder lets the move be a plain rename and meets the parent rule
    // in pending_staging_path. A UUID's digits, letters and hyphens also fit its name rule. For
    // "skills/foo" the result is "skills/.zuv-remove-" and the UUID.
    const std::filesystem::path aside = folder.parent_path() / (".zuv-remove-" + *suffix);
    auto journal =
        build_pending_change(ActivityAction::remove, record, SkillChange{aside.string()});
    if (!journal) {
        return std::unexpected(std::move(journal.error()));
    }
    return run_journaled_change(
        workspace, *journal, [&]() -> std::expected<FileChangeDone, std::string> {
            // Taken just before the rename, so files edited since the install stop the removal
            // while the folder is still in its place.
            if (auto same =
                    require_installed_content(workspace, record, folder, removal_refused_text);
                !same) {
                return std::unexpected(std::move(same.error()));
            }
            if (platform::failpoint_fires("change.skill_removal")) {
                return unchanged("failpoint change.skill_removal");
            }
            return move(folder, aside);
        });
}

std::expected<void, std::string> apply_skill_files_change(storage::Workspace& workspace,
                                                          const PendingChange& journal,
                                                          const SkillMove& move_of) {
    // Recovery judges the record's `path` and the working folder: the move must be between
    // exactly those two.
    const auto* skill = std::get_if<SkillChange>(&journal.change);
    const bool disabling = journal.action == ActivityAction::disable;
    const std::filesystem::path place(journal.record.path);
    // An empty path stands in when the journal holds no SkillChange; the null test below comes
    // first, so it is not compared.
    const std::filesystem::path working(skill != nullptr ? skill->working : std::string());
    // For a disable, source must be the record's path and destination the working folder; for an
    // enable the two are swapped. A journal with another action fails here, before the change is
    // started.
    const bool moves_the_journaled_folders =
        skill != nullptr &&
        (journal.action == ActivityAction::disable || journal.action == ActivityAction::enable) &&
        storage::same_path(move_of.source, disabling ? place : working) &&
        storage::same_path(move_of.destination, disabling ? working : place);
    if (!moves_the_journaled_folders) {
        return std::unexpected(std::string(staging_path_text));
    }
    return run_journaled_change(
        workspace, journal, [&]() -> std::expected<FileChangeDone, std::string> {
            // The source is the record's path for a disable and the working folder for an enable,
            // and both are held to the same recorded hash. A skill edited while disabled is
            // therefore not enabled again by this call.
            if (auto same = require_installed_content(workspace, journal.record, move_of.source,
                                                      switch_refused_text);
                !same) {
                return std::unexpected(std::move(same.error()));
            }
            if (platform::failpoint_fires("change.skill_files")) {
                return unchanged("failpoint change.skill_files");
            }
            return move(move_of.source, move_of.destination);
        });
}

} // namespace zuv::installer
