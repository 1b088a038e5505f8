/*
 * Looks for the journal of an interrupted agent change in the data folder and reports it without
 * altering it. Success means that no journal was found; each failure text, whether from a check or
 * from a found journal, reaches the overview as its warning.
 */
#include "catalog/overview/pending_change_check.hpp"

#include <cstddef>

#include "storage/linked_target.hpp"
#include "storage/optional_file.hpp"

namespace zuv::catalog {
namespace {

constexpr char journal_name[] = "pending-agent-change.json";
constexpr char kept_text[] =
    "An interrupted agent change was found and kept with the agent files unchanged: ";

} // namespace

std::expected<void, std::string> keep_pending_change(storage::Workspace& workspace) {
    const std::filesystem::path journal = workspace.dataDir / journal_name;
    // Comes before the read, so a refused path is never opened.
    if (auto safe = storage::refuse_linked_target(
            journal, {.home = workspace.home, .data_dir = workspace.dataDir});
        !safe) {
        return std::unexpected(std::move(safe.error()));
    }
    auto bytes = storage::read_optional_file(journal, storage::state_file_size_limit);
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    // Only the presence of the journal counts; its content is not parsed.
    if (!*bytes) {
        return {};
    }
    return std::unexpected(kept_text + journal.string());
}

} // namespace zuv::catalog
