/*
 * Moves a skill's folder or edits an MCP server's entry, depending on the record's type. For a
 * skill the checks come first, then the destination's parent folders are made and flushed, then
 * the journal value is built, and the move comes last. A refusal in the checks therefore leaves
 * the disk as it was, while a failure later on may leave new empty parent folders behind.
 */
#include "installer/lifecycle/switch_install_enabled.hpp"

#include <vector>

#include "base/try.hpp"
#include "installer/config_edit/write_mcp_config.hpp"
#include "installer/fingerprint/install_path.hpp"
#include "installer/journal/journaled_change.hpp"
#include "installer/journal/skill_changes.hpp"
#include "platform/durable_file.hpp"
#include "platform/entry_info.hpp"
#include "platform/failpoints.hpp"
#include "platform/make_directories.hpp"
#include "storage/created/missing_ancestors.hpp"
#include "storage/linked_target.hpp"
#include "storage/relative_path.hpp"

namespace zuv::installer {
namespace {

// The data folder's own folders are the user's alone; a skills folder made again gets what a
// plain mkdir gives it.
constexpr unsigned disabled_folder_mode = 0700;
constexpr unsigned skills_folder_mode = 0777;

// Turns a system error code into its message, so that ZUV_TRY can pass it on from functions whose
// error is a string.
std::expected<void, std::string> text_of(std::expected<void, std::error_code> done) {
    if (!done) {
        return std::unexpected(done.error().message());
    }
    return {};
}

// Nothing, not even a link or an empty folder, may be where the folder goes.
std::expected<void, std::string> require_free(const std::filesystem::path& destination,
                                              const storage::TrustedBases& bases) {
    ZUV_TRY(storage::refuse_linked_target(destination, bases));
    auto existing = platform::entry_info(destination);
    if (existing) {
        return std::unexpected(std::string(destination_taken_text));
    }
    // The destination counts as free just when the system says nothing is there; any other failure
    // to look stops the switch.
    if (existing.error() != std::errc::no_such_file_or_directory) {
        return std::unexpected(existing.error().message());
    }
    return {};
}

// The destination's missing parent folders, each flushed into its own parent, so that the
// move the journal records cannot outlive the folder it went into.
std::expected<void, std::string> make_parent(const std::filesystem::path& parent, unsigned mode) {
    // The list has to be taken before the folders are made, since afterwards none of them would be
    // missing and nothing would be flushed.
    const std::vector<std::filesystem::path> missing = storage::list_missing_ancestors(parent);
    if (missing.empty()) {
        return {};
    }
    if (platform::failpoint_fires("switch.parent")) {
        return std::unexpected(std::string("failpoint switch.parent"));
    }
    ZUV_TRY(text_of(platform::make_directories(parent, mode)));
    // A new folder's name is stored in its parent, so the parent is what gets flushed: with `a`
    // and `a/b` missing below `base`, that is `base` and `a`.
    for (const std::filesystem::path& made : missing) {
        ZUV_TRY(text_of(platform::sync_directory(made.parent_path())));
    }
    return {};
}

std::expected<void, std::string> switch_skill(storage::Workspace& workspace,
                                              const storage::Installed& record,
                                              const agents::Agent& agent, bool enabled) {
    const storage::TrustedBases bases = trusted_bases(workspace);
    ZUV_TRY(check_install_path(record, agent, bases));
    // The id becomes part of a path in disabled_skill_folder, so it must pass before that path is
    // built.
    ZUV_TRY(storage::validate_relative_path(record.id));
    const std::filesystem::path place(record.path);
    const std::filesystem::path kept = disabled_skill_folder(workspace.dataDir, record.id);
    // One pair of places serves both directions: disabling moves `place` to `kept`, enabling moves
    // `kept` to `place`.
    const std::filesystem::path& source = enabled ? kept : place;
    const std::filesystem::path& destination = enabled ? place : kept;
    // Comes before make_parent so that a taken destination creates no folders, and before the move
    // because a rename can replace an empty folder without an error.
    ZUV_TRY(require_free(destination, bases));
    ZUV_TRY(make_parent(destination.parent_path(),
                        enabled ? skills_folder_mode : disabled_folder_mode));
    // The journal names the kept folder in both directions, even when it is the source;
    // validate_pending_change expects that folder for a disable and an enable alike.
    const PendingChange journal =
        ZUV_TRY(build_pending_change(enabled ? ActivityAction::enable : ActivityAction::disable,
                                     record, SkillChange{kept.string()}));
    return apply_skill_files_change(workspace, journal, {source, destination});
}

} // namespace

std::filesystem::path disabled_skill_folder(const std::filesystem::path& data_dir,
                                            std::string_view record_id) {
    // Joining with an absolute path would drop `data_dir` altogether, so the id has to be checked
    // by the caller, as switch_skill does.
    return data_dir / "disabled" / record_id;
}

std::expected<void, std::string> switch_install_enabled(storage::Workspace& workspace,
                                                        storage::CreatedFiles& created,
                                                        const storage::Installed& record,
                                                        const agents::Agent& agent, bool enabled) {
    if (record.type == "skill") {
        return switch_skill(workspace, record, agent, enabled);
    }
    return write_mcp_config(workspace, created, record, agent,
                            enabled ? ActivityAction::enable : ActivityAction::disable);
}

} // namespace zuv::installer
