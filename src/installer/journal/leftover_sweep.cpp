/*
 * Removes temporary entries that earlier runs left in the agents' folders and the data folder. For
 * each folder a Rules value says which name prefixes mark a leftover folder and which a leftover
 * file, and sweep_folder deletes an entry only when its name, kind and age all fit. It looks at
 * direct entries only, without descending to search. Nothing is returned: a failed listing or
 * deletion goes to standard error and the sweep goes on.
 */
#include "installer/journal/leftover_sweep.hpp"

#include <array>
#include <expected>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "agents/agent_registry.hpp"
#include "platform/entry_info.hpp"
#include "platform/entry_removal.hpp"
#include "storage/linked_target.hpp"

namespace zuv::installer {
namespace {

constexpr std::array<std::string_view, 2> working_folder_prefixes = {".zuv-stage-", ".zuv-remove-"};
constexpr std::array<std::string_view, 2> agent_file_prefixes = {".zuv-tmp-", ".zuv-probe-"};
constexpr std::array<std::string_view, 1> data_file_prefixes = {".zuv-tmp-"};

// The two lists are kept apart so that a name is matched against the list for its own kind. The
// spans own nothing; here they view the constant arrays above, or are empty.
struct Rules {
    std::span<const std::string_view> folders; // names of folders that are leftovers
    std::span<const std::string_view> files;   // names of files that are leftovers
};

bool has_prefix(std::string_view name, std::span<const std::string_view> prefixes) {
    for (const std::string_view prefix : prefixes) {
        if (name.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

void report(const std::filesystem::path& path, const std::string& error) {
    std::cerr << "ZUV skills could not remove a leftover entry " << path.string() << ": " << error
              << '\n';
}

void sweep_folder(const std::filesystem::path& folder, const Rules& rules,
                  const storage::TrustedBases& bases,
                  std::chrono::system_clock::time_point older_than) {
    // A folder reached through a link is skipped without a message, so the sweep does not delete
    // in a place the link leads to.
    if (!storage::refuse_linked_target(folder, bases)) {
        return;
    }
    auto folder_info = platform::entry_info(folder);
    if (!folder_info || folder_info->kind != platform::EntryKind::directory) {
        return;
    }
    // Names are gathered first and deleted afterwards, because whether a running directory
    // iteration notices removed entries is unspecified.
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().native();
        if (has_prefix(name, rules.folders) || has_prefix(name, rules.files)) {
            candidates.push_back(it->path());
        }
    }
    // After a failed listing nothing is deleted in this folder, not even the candidates already
    // found.
    if (error) {
        report(folder, error.message());
        return;
    }
    for (const std::filesystem::path& candidate : candidates) {
        auto info = platform::entry_info(candidate);
        // An entry changed exactly at `older_than` stays: with a limit of 12:00, one from 11:59
        // may go and one from 12:00 may not. One whose information cannot be read is passed over.
        if (!info || info->modified >= older_than) {
            continue;
        }
        const std::string name = candidate.filename().native();
        // Starts out as success, so an entry that fits neither branch is left without a report,
        // for example a link, or a regular file named ".zuv-stage-x".
        std::expected<void, std::error_code> removed;
        if (info->kind == platform::EntryKind::directory && has_prefix(name, rules.folders)) {
            removed = platform::remove_tree(candidate);
        } else if (info->kind == platform::EntryKind::regular && has_prefix(name, rules.files)) {
            removed = platform::remove_file(candidate);
        }
        if (!removed) {
            report(candidate, removed.error().message());
        }
    }
}

} // namespace

void sweep_leftovers(const std::filesystem::path& home, const std::filesystem::path& data_dir,
                     std::chrono::system_clock::time_point older_than) {
    const storage::TrustedBases bases{home, data_dir};
    const Rules skills_folder{working_folder_prefixes, agent_file_prefixes};
    // The empty folder list matches no name, so no folder is ever deleted beside a configuration
    // file, whatever it is called.
    const Rules config_folder{{}, agent_file_prefixes};
    const Rules data_folder{{}, data_file_prefixes};
    for (const agents::Agent& agent : agents::agent_registry(home)) {
        sweep_folder(agent.skills, skills_folder, bases, older_than);
        // Codex has a second skills folder in its root, which needs the same sweep.
        if (agent.id == "codex") {
            sweep_folder(agent.root / "skills", skills_folder, bases, older_than);
        }
        sweep_folder(agent.config.parent_path(), config_folder, bases, older_than);
    }
    sweep_folder(data_dir, data_folder, bases, older_than);
    // Named separately because sweeping the data folder does not reach into its subfolders.
    sweep_folder(data_dir / "backups", data_folder, bases, older_than);
}

} // namespace zuv::installer
