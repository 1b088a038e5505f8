/*
 * Checks that a journal read from disk describes a change this program could have made, before
 * recovery acts on it. validate_pending_change covers the agent, the install path, the record's
 * type and the working folder of a disable or enable. The working folder of an install or removal
 * is checked in pending_staging_path instead, so judging a skill journal relies on both.
 */
#include "installer/journal/validation.hpp"

#include <string_view>
#include <vector>

#include "agents/agent_registry.hpp"
#include "installer/fingerprint/install_path.hpp"
#include "storage/created/same_path.hpp"
#include "storage/relative_path.hpp"

namespace zuv::installer {
namespace {

constexpr char unknown_agent_text[] = "Invalid agent in transaction.";
constexpr char wrong_type_text[] = "Invalid agent transaction type.";

// Plain ASCII ranges, independent of the locale; dots and path separators are refused.
bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// With prefix ".zuv-stage-", the name ".zuv-stage-a1" passes, the bare prefix fails for having no
// suffix, and ".zuv-stage-a.b" fails at the dot.
bool follows_working_name(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return false;
    }
    for (const char c : name.substr(prefix.size())) {
        if (!is_name_character(c)) {
            return false;
        }
    }
    return true;
}

// These two actions keep the working folder next to the record's own folder; disable and enable
// use the data folder's `disabled` instead.
bool is_move_beside_the_record(ActivityAction action) {
    return action == ActivityAction::install || action == ActivityAction::remove;
}

} // namespace

std::expected<std::optional<std::filesystem::path>, std::string>
pending_staging_path(const PendingChange& journal) {
    const auto* skill = std::get_if<SkillChange>(&journal.change);
    // A configuration edit has no working folder, which is a success with no value and not an
    // error.
    if (skill == nullptr) {
        return std::nullopt;
    }
    const std::filesystem::path working(skill->working);
    // Returned without a check here; validate_pending_change holds the rule for these actions and
    // has to run first.
    if (!is_move_beside_the_record(journal.action)) {
        return working;
    }
    const std::string_view prefix =
        journal.action == ActivityAction::install ? ".zuv-stage-" : ".zuv-remove-";
    const std::filesystem::path record_path(journal.record.path);
    // Name and parent must both fit: for a record at "skills/foo", "other/.zuv-stage-a1" has a
    // proper name but is refused for its folder.
    if (!follows_working_name(working.filename().native(), prefix) ||
        !storage::same_path(working.parent_path(), record_path.parent_path())) {
        return std::unexpected(std::string(staging_path_text));
    }
    return working;
}

std::expected<void, std::string> validate_pending_change(const storage::Workspace& workspace,
                                                         const PendingChange& journal) {
    const std::vector<agents::Agent> registry = agents::agent_registry(workspace.home);
    // Points into `registry`, which therefore has to stay alive and unchanged while `agent` is in
    // use.
    const agents::Agent* agent = nullptr;
    for (const agents::Agent& known : registry) {
        if (known.id == journal.record.agentId) {
            agent = &known;
            break;
        }
    }
    if (agent == nullptr) {
        return std::unexpected(std::string(unknown_agent_text));
    }
    if (auto placed =
            check_install_path(journal.record, *agent, {workspace.home, workspace.dataDir});
        !placed) {
        return placed;
    }
    const auto* skill = std::get_if<SkillChange>(&journal.change);
    // The kind of change fixes the record's type, so a folder move about an "mcp" record, or a
    // configuration edit about a "skill" record, is refused.
    const std::string_view wanted_type = skill != nullptr ? "skill" : "mcp";
    if (journal.record.type != wanted_type) {
        return std::unexpected(std::string(wrong_type_text));
    }
    if (skill != nullptr && !is_move_beside_the_record(journal.action)) {
        // The record's id is used as a path here, so matching the joined path is not enough: an id
        // that climbs out of `disabled` could match itself. It must pass validate_relative_path
        // too. With id "a1" the working folder has to be "disabled/a1" in the data folder.
        const bool in_disabled = storage::same_path(skill->working, workspace.dataDir / "disabled" /
                                                                        journal.record.id) &&
                                 storage::validate_relative_path(journal.record.id).has_value();
        if (!in_disabled) {
            return std::unexpected(std::string(staging_path_text));
        }
    }
    return {};
}

} // namespace zuv::installer
