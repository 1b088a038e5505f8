/*
 * Turns a journal into the store's new state: the record list is changed, a history entry is put
 * in front, and the result is saved. The store in memory is edited before the save, so
 * commit_pending_record keeps a copy to go back to. A failure before or during the save undoes
 * both edits, while a failed flush after it is reported and counts as success.
 */
#include "installer/journal/commit.hpp"

#include <algorithm>
#include <utility>

#include "installer/journal/unflushed_change.hpp"
#include "platform/durable_file.hpp"
#include "platform/failpoints.hpp"

namespace zuv::installer {
namespace {

constexpr char unsaved_text[] =
    "Agent changes were saved. ZUV will recover the installation record when storage is "
    "writable: ";

void apply_to_installed(std::vector<storage::Installed>& installed, const PendingChange& journal) {
    const std::string& id = journal.record.id;
    switch (journal.action) {
    case ActivityAction::install:
        // A repair's old record goes in the same save; only a record of the same item and
        // agent is ever taken for it.
        if (journal.replaces) {
            // All three conditions must hold, so a `replaces` id that belongs to another item or
            // agent removes nothing. The erase comes before the append, so the new record is never
            // tested against it.
            std::erase_if(installed, [&](const storage::Installed& record) {
                return record.id == *journal.replaces && record.itemId == journal.record.itemId &&
                       record.agentId == journal.record.agentId;
            });
        }
        installed.push_back(journal.record);
        return;
    case ActivityAction::remove:
        std::erase_if(installed, [&](const storage::Installed& record) { return record.id == id; });
        return;
    case ActivityAction::disable:
    case ActivityAction::enable: {
        const auto found =
            std::find_if(installed.begin(), installed.end(),
                         [&](const storage::Installed& record) { return record.id == id; });
        // With no record of the id the list stays as it is, yet the caller still adds the history
        // entry and saves.
        if (found != installed.end()) {
            found->disabled = journal.action == ActivityAction::disable;
        }
        return;
    }
    }
}

// state.json replaced and its folder flushed. Once the replacement is made the commit stands:
// a failed flush after it is only reported.
std::expected<void, std::string> save_durably(const storage::Workspace& workspace) {
    if (platform::failpoint_fires("commit.save")) {
        return std::unexpected(std::string("failpoint commit.save"));
    }
    if (auto saved = storage::save_store(workspace); !saved) {
        return saved;
    }
    // Unlike "commit.save", this failpoint does not return an error: it takes the place of a
    // failed flush, which the function reports and passes over. Returning an error here would make
    // the caller roll memory back while state.json already holds the commit.
    if (platform::failpoint_fires("commit.sync")) {
        report_unflushed_change("failpoint commit.sync");
    } else if (auto synced = platform::sync_directory(workspace.dataDir); !synced) {
        report_unflushed_change(synced.error().message());
    }
    return {};
}

} // namespace

std::expected<void, std::string> commit_pending_record(storage::Workspace& workspace,
                                                       const PendingChange& journal) {
    // The copy must be taken before the first edit, because it restores the records and the
    // history together.
    storage::Store kept = workspace.store;
    apply_to_installed(workspace.store.installed, journal);
    workspace.store.history.insert(
        workspace.store.history.begin(),
        storage::Activity{.id = journal.activity_id,
                          .name = journal.record.name,
                          .agentId = journal.record.agentId,
                          .action = std::string(activity_word(journal.action)),
                          .at = journal.at});
    // The journal is not touched here, so after a failed save it still describes the change that
    // the agent's files already carry.
    if (auto saved = save_durably(workspace); !saved) {
        workspace.store = std::move(kept);
        return std::unexpected(unsaved_text + saved.error());
    }
    return {};
}

} // namespace zuv::installer
