/*
 * Builds the table of agent changes that the crash tests run. Each row has a name, a function that
 * prepares a world, the change itself and, where a change is two journaled ones in a row, a
 * function that makes only the first. The preparations write the files and the store that the
 * change starts from. The changes enter at different depths, from a journaled write or move called
 * directly up to the bodies of removal and repair, through helpers shared by the rows.
 * agent_changes builds the table once and hands out the same one each time.
 */
#include "installer/journal/journal_operations.hpp"

#include <ctime>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "agents/agent_registry.hpp"
#include "installer/archive/archive_file.hpp"
#include "installer/archive/zip_builder.hpp"
#include "installer/backups/config_backup.hpp"
#include "installer/backups/prune_backups.hpp"
#include "installer/config_edit/write_mcp_config.hpp"
#include "installer/fingerprint/content_digest.hpp"
#include "installer/journal/config_change.hpp"
#include "installer/journal/pending_change.hpp"
#include "installer/journal/recovery.hpp"
#include "installer/journal/served_answer.hpp"
#include "installer/journal/skill_changes.hpp"
#include "installer/lifecycle/remove_item_body.hpp"
#include "installer/lifecycle/repair_install_body.hpp"
#include "installer/lifecycle/switch_install_enabled.hpp"
#include "installer/staging/stage_skill_files.hpp"
#include "storage/created/created_files.hpp"

namespace zuv::installer::test {
namespace {

// The ".zuv-" prefix matters: agent_picture passes such an entry over, and leftovers reports it if
// a change leaves it behind.
constexpr char staging_name[] = ".zuv-stage-Ab12Cd";
constexpr char config_before[] = R"({"theme": "dark"})";
// Exactly these bytes are handed to apply_config_change; the rows that go through write_mcp_config
// have the new content worked out there.
constexpr char config_after[] =
    R"({"theme": "dark", "mcpServers": {"zuv-0123456789abcdef": {"command": "demo"}}})";
// With no other key in the file, nothing of the user's is lost when the file is created for this
// entry or deleted with it.
constexpr char config_holding_only_the_entry[] =
    R"({"mcpServers": {"zuv-0123456789abcdef": {"command": "demo"}}})";

// No value means that there is no file. An empty file is a different case and does have a digest.
std::optional<std::string> digest_of(std::optional<std::string_view> bytes) {
    if (!bytes) {
        return std::nullopt;
    }
    return sha256_hex(*bytes);
}

// An MCP edit of Claude Code's configuration, journaled as write_mcp_config journals it.
std::expected<void, std::string> edit_config(const JournalWorld& world,
                                             storage::Workspace& workspace, ActivityAction action,
                                             const storage::Installed& record,
                                             std::optional<std::string_view> before,
                                             std::optional<std::string_view> after) {
    // The journal gets only digests, while the bytes go to apply_config_change separately. Both
    // come from the same two arguments, so they agree. No `before` stands for a file that does not
    // exist yet, no `after` for one that is to be deleted.
    auto journal =
        build_pending_change(action, record, ConfigChange{digest_of(before), digest_of(after)});
    if (!journal) {
        return std::unexpected(journal.error());
    }
    return apply_config_change(workspace, *journal, world.config(), before, after);
}

std::expected<void, std::string>
switch_skill(const JournalWorld& world, storage::Workspace& workspace, ActivityAction action) {
    // The store has to hold a record already; the rows that use this save one in their
    // preparation.
    const storage::Installed record = workspace.store.installed.front();
    // The journal names the disabled place in both directions and the action tells which way. The
    // move below is swapped to match: disabling goes from the skill's folder to the disabled
    // place, enabling goes back.
    auto journal = build_pending_change(action, record, SkillChange{world.disabled().string()});
    if (!journal) {
        return std::unexpected(journal.error());
    }
    const bool disabling = action == ActivityAction::disable;
    return apply_skill_files_change(workspace, *journal,
                                    SkillMove{disabling ? world.skill() : world.disabled(),
                                              disabling ? world.disabled() : world.skill()});
}

// A checked archive's files staged into Claude Code's skills folder and moved into place, as the
// install command stages them.
std::expected<void, std::string> stage_skill(const JournalWorld& world,
                                             storage::Workspace& workspace) {
    const std::vector<ArchiveFile> files = {{"SKILL.md", "# Staged"}, {"ref/a.txt", "x"}};
    agents::Agent claude;
    for (agents::Agent& agent : agents::agent_registry(world.home())) {
        if (agent.id == "claude") {
            claude = agent;
        }
    }
    storage::CreatedFiles created(world.data());
    // The path is left empty here; the destination is passed to stage_skill_files on its own.
    storage::Installed record{.id = record_id,
                              .itemId = "skill:demo",
                              .agentId = "claude",
                              .name = "Demo skill",
                              .type = "skill",
                              .at = "2026-01-02T03:04:05Z",
                              .path = {}};
    return stage_skill_files(workspace, created, claude, record, world.skill(), files,
                             "0123456789abcdef0123456789abcdef01234567");
}

// Gives an agent left at its defaults if the registry has none with the id "claude".
agents::Agent claude_agent(const JournalWorld& world) {
    for (agents::Agent& agent : agents::agent_registry(world.home())) {
        if (agent.id == "claude") {
            return agent;
        }
    }
    return {};
}

// The whole configuration edit: read, backup and pruning, the journaled write, the
// created-files list.
std::expected<void, std::string> write_mcp(const JournalWorld& world, storage::Workspace& workspace,
                                           ActivityAction action,
                                           const storage::Installed& record) {
    // Made anew for each call, so a file that a row's preparation recorded is known here only
    // through the data folder.
    storage::CreatedFiles created(world.data());
    return write_mcp_config(workspace, created, record, claude_agent(world), action);
}

// Backups of Claude Code's file past the age limit, which the next backup's pruning deletes.
void write_old_backups(const JournalWorld& world) {
    // An hour beyond the limit, so the copies are too old whichever second the pruning compares
    // them in.
    const std::time_t old = std::time(nullptr) - backup_age_limit_seconds - 3600;
    // Two copies make the pruning pass its failpoint twice, so a crash can also fall between the
    // two deletions. They share one time, and the ids keep their names apart.
    for (const char* uuid :
         {"00000000-0000-4000-8000-000000000001", "00000000-0000-4000-8000-000000000002"}) {
        JournalWorld::write_file(backups_folder(world.data()) /
                                     backup_file_name(old, "claude", uuid, world.config()),
                                 config_before);
    }
}

// Turning the stored skill off or on as set_install_enabled does: the destination's parent
// made when missing, the journaled move.
std::expected<void, std::string> switch_stored_skill(const JournalWorld& world,
                                                     storage::Workspace& workspace, bool enabled) {
    storage::CreatedFiles created(world.data());
    return switch_install_enabled(workspace, created, workspace.store.installed.front(),
                                  claude_agent(world), enabled);
}

// The history starts empty, so whatever a picture shows there was added by the change.
storage::Store store_holding(storage::Installed record) {
    storage::Store store;
    store.installed.push_back(std::move(record));
    return store;
}

// A skill turned off: its folder in the disabled place, its record marked so.
void store_disabled_skill(const JournalWorld& world) {
    JournalWorld::write_skill(world.disabled());
    // SkillEnable moves the folder back directly, without the step that makes a missing parent, so
    // the skills folder has to be there.
    fs::create_directories(world.skills());
    storage::Installed record = world.skill_record(world.disabled());
    record.disabled = true;
    world.save_store(store_holding(record));
}

// This one value goes into the catalogue item, the stored record, the archive's top folder and the
// path served, so the repair asks for just what the server holds.
constexpr char repair_revision[] = "0123456789abcdef0123456789abcdef01234567";

catalog::Item catalogue_item(std::string id, std::string name, std::string type,
                             nlohmann::json install) {
    catalog::Item item;
    item.id = std::move(id);
    item.name = std::move(name);
    item.type = std::move(type);
    item.install = std::move(install);
    return item;
}

// The catalogue entries of the repairs: a repository skill whose folder is `skill`, and an MCP
// server for Claude Code.
catalog::Item repair_skill_item() {
    return catalogue_item("skill:demo", "skill", "skill",
                          {{"kind", "skill"},
                           {"repo", "acme/skills"},
                           {"revision", repair_revision},
                           {"directory", "skills/skill"}});
}

catalog::Item repair_mcp_item() {
    return catalogue_item(
        "mcp:demo", "Demo server", "mcp",
        {{"kind", "mcp"}, {"config", {{"type", "http"}, {"url", "https://mcp.example/x"}}}});
}

// The repository archive of the skill repair, served for as long as the tests run.
const ServedAnswer& repo_archive_server() {
    // Started at the first call. CrashMatrix::SetUp makes the change in the parent before it
    // forks, so the children use the server that is already running. The lambda's return builds
    // the object in place, without a copy or a move.
    static const ServedAnswer server = [] {
        // The archive has a single top folder, and the item's directory is looked up below it:
        // "skills/skill" is found at "skills-<revision>/skills/skill".
        const std::string top = std::string("skills-") + repair_revision + "/";
        ZipBuilder zip;
        // This file lies outside the item's directory, so the archive holds more than the skill.
        zip.file(top + "README.md", "repo");
        zip.file(top + "skills/skill/SKILL.md", "# Repaired");
        return ServedAnswer("/acme/skills/zip/" + std::string(repair_revision), zip.bytes());
    }();
    return server;
}

// The stored record of an install whose files went: a skill whose folder was deleted, or an
// MCP server whose entry is not in the configuration.
void store_gone_install(const JournalWorld& world, const catalog::Item& item) {
    // Only the skills folder is made: the record below names a skill folder inside it that does
    // not exist, which is the state a repair starts from.
    fs::create_directories(world.skills());
    storage::Installed record = item.type == "mcp"
                                    ? world.mcp_record()
                                    : storage::Installed{.id = record_id,
                                                         .itemId = item.id,
                                                         .agentId = "claude",
                                                         .name = item.name,
                                                         .type = "skill",
                                                         .at = "2026-01-02T03:04:05Z",
                                                         .path = world.skill().string(),
                                                         .hash = std::string(64, 'a'),
                                                         .revision = repair_revision};
    // For an MCP server the missing entry is up to the row, which writes a configuration without
    // it.
    world.save_store(store_holding(record));
}

// repair_install_body as the repair command runs it, with recovery first.
std::expected<void, std::string> repair(const JournalWorld& world, storage::Workspace& workspace,
                                        const catalog::Item& item) {
    storage::CreatedFiles created(world.data());
    // The archive peer is the local server, so the skill repair downloads from there and needs no
    // network.
    const InstallServices services{
        .created = created,
        .recover = recover_pending_change,
        .peers = {.skillsRegistry = {}, .githubArchive = repo_archive_server().base()}};
    // record_id has to name a record in the store, as store_gone_install arranges. Of the result
    // only the error is passed on.
    auto repaired = repair_install_body(workspace, services, record_id, item, std::nullopt, {});
    if (!repaired) {
        return std::unexpected(repaired.error());
    }
    return {};
}

// The names are used by the tests: they become part of the test names, so they must be unique and
// made of letters, digits or underscores, and "McpInstallPruning" and "SkillRemoval" are looked up
// by their text. A preparation runs on many fresh worlds and has to give the same picture in each,
// since one `before` is compared with all of them.
std::vector<AgentChange> make_agent_changes() {
    return {
        {"ConfigWrite",
         [](const JournalWorld& world) { JournalWorld::write_file(world.config(), config_before); },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             // The `before` passed here must be the very bytes that the preparation wrote, as the
             // journal takes its digest from them.
             return edit_config(world, workspace, ActivityAction::install, world.mcp_record(),
                                config_before, config_after);
         }},
        {"ConfigCreate", [](const JournalWorld&) {},
         [](const JournalWorld& world, storage::Workspace& workspace) {
             // Nothing was prepared, so rolling this back has to leave no file at all; an empty
             // one would show up in the picture.
             return edit_config(world, workspace, ActivityAction::install, world.mcp_record(),
                                std::nullopt, config_holding_only_the_entry);
         }},
        {"ConfigDelete",
         [](const JournalWorld& world) {
             JournalWorld::write_file(world.config(), config_holding_only_the_entry);
             world.save_store(store_holding(world.mcp_record()));
         },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             return edit_config(world, workspace, ActivityAction::remove,
                                workspace.store.installed.front(), config_holding_only_the_entry,
                                std::nullopt);
         }},
        {"McpInstall",
         [](const JournalWorld& world) { JournalWorld::write_file(world.config(), config_before); },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             return write_mcp(world, workspace, ActivityAction::install, world.mcp_record());
         }},
        // The backup's pruning deletes older copies before the journal is written.
        {"McpInstallPruning",
         [](const JournalWorld& world) {
             JournalWorld::write_file(world.config(), config_before);
             write_old_backups(world);
         },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             return write_mcp(world, workspace, ActivityAction::install, world.mcp_record());
         }},
        // The last entry of a file the program created: the file goes.
        {"McpRemoveCreated",
         [](const JournalWorld& world) {
             JournalWorld::write_file(world.config(), config_holding_only_the_entry);
             storage::Installed record = world.mcp_record();
             // Together with the created-files entry below, this is what sets the row apart from
             // ConfigDelete. There the deletion is handed in as a missing `after`; here
             // write_mcp_config has to come to it by itself.
             record.createdMap = true;
             world.save_store(store_holding(record));
             storage::CreatedFiles created(world.data());
             // ASSERT_TRUE leaves only this lambda when it fails, and it compiles only because the
             // lambda returns nothing.
             ASSERT_TRUE(created.record_created_file(world.config(), std::nullopt));
         },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             return write_mcp(world, workspace, ActivityAction::remove,
                              workspace.store.installed.front());
         }},
        {"SkillInstall",
         [](const JournalWorld& world) {
             // Stands for a staging that is already finished, so that the row covers just the step
             // that puts the folder in place.
             JournalWorld::write_skill(world.skills() / staging_name);
         },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             const fs::path staging = world.skills() / staging_name;
             // The record is made from the staged folder, because the skill's own folder does not
             // exist yet.
             return apply_skill_install(workspace, world.skill_record(staging), staging);
         }},
        // The skills folder exists: what staging creates on the way there is not the change.
        {"SkillStaging", [](const JournalWorld& world) { fs::create_directories(world.skills()); },
         stage_skill},
        {"SkillRemoval",
         [](const JournalWorld& world) {
             JournalWorld::write_skill(world.skill());
             world.save_store(store_holding(world.skill_record(world.skill())));
         },
         [](const JournalWorld&, storage::Workspace& workspace) {
             return apply_skill_removal(workspace, workspace.store.installed.front());
         }},
        {"SkillDisable",
         [](const JournalWorld& world) {
             JournalWorld::write_skill(world.skill());
             // switch_skill moves the folder without making the destination's parent, so the
             // parent is made here. SwitchOff below leaves it out and has it made on the way.
             fs::create_directories(world.disabled().parent_path());
             world.save_store(store_holding(world.skill_record(world.skill())));
         },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             return switch_skill(world, workspace, ActivityAction::disable);
         }},
        // As set_install_enabled makes it: the `disabled` folder is made on the way.
        {"SwitchOff",
         [](const JournalWorld& world) {
             JournalWorld::write_skill(world.skill());
             world.save_store(store_holding(world.skill_record(world.skill())));
         },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             return switch_stored_skill(world, workspace, false);
         }},
        {"SwitchOn", store_disabled_skill,
         [](const JournalWorld& world, storage::Workspace& workspace) {
             return switch_stored_skill(world, workspace, true);
         }},
        // A disabled skill removed: turned on (one journaled change), then removed (another).
        {"RemoveDisabled", store_disabled_skill,
         [](const JournalWorld& world, storage::Workspace& workspace) {
             storage::CreatedFiles created(world.data());
             // The two journaled changes happen inside this one call, so a crash can also leave
             // the skill turned on and not yet removed.
             return remove_item_body(workspace, {created, recover_pending_change}, record_id);
         },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             // Makes only the first of the two changes. The picture it ends in is accepted by the
             // crash matrix beside before and after, and it must differ from both.
             return switch_stored_skill(world, workspace, true);
         }},
        // A skill whose folder was deleted, repaired from its repository archive.
        {"SkillRepair",
         [](const JournalWorld& world) { store_gone_install(world, repair_skill_item()); },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             return repair(world, workspace, repair_skill_item());
         }},
        // An MCP server whose entry went from a configuration that is still there.
        {"McpRepair",
         [](const JournalWorld& world) {
             // This file has the user's setting but no server entry, while the store has a record
             // of one.
             JournalWorld::write_file(world.config(), config_before);
             store_gone_install(world, repair_mcp_item());
         },
         [](const JournalWorld& world, storage::Workspace& workspace) {
             return repair(world, workspace, repair_mcp_item());
         }},
        {"SkillEnable", store_disabled_skill,
         [](const JournalWorld& world, storage::Workspace& workspace) {
             // Starts from the same state as SwitchOn but goes straight to the journaled move,
             // without switch_install_enabled around it.
             return switch_skill(world, workspace, ActivityAction::enable);
         }},
    };
}

} // namespace

const std::vector<AgentChange>& agent_changes() {
    // Built at the first call and kept until the program ends, so the reference stays good and no
    // order of initialisation between source files matters.
    static const std::vector<AgentChange> changes = make_agent_changes();
    return changes;
}

} // namespace zuv::installer::test
