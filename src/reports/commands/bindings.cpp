/*
 * Binds five report commands to their bodies and refreshes the report skill outside the command
 * table. Each body takes the reports lock, returns a failed lock as the command's error, and keeps
 * the lock until it returns, so the settings it reads or stores and the work based on them belong
 * together. The two switches store the choice first and then apply what was stored to the skill.
 * refresh_report_skill runs the same pass, but tries the lock once and gives up silently.
 */
#include "reports/commands/bindings.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "agents/agent_registry.hpp"
#include "dispatch/bind.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/ingest.hpp"
#include "reports/outbox.hpp"
#include "reports/report_settings.hpp"
#include "reports/reports_shared.hpp"
#include "reports/skill/report_setup.hpp"
#include "reports/summary.hpp"
#include "shell/app_handle.hpp"
#include "storage/created/created_files.hpp"
#include "storage/folders.hpp"

namespace zuv::reports {
namespace {

using dispatch::bind;

// The answer of set_report_agent for an id outside the registry, whether the switch is going on or
// off.
constexpr std::string_view unknown_agent_text = "Ajan bulunamadı.";
// Used only when the caller leaves the limit out.
constexpr std::uint64_t default_list_limit = 100;

// Asks for the registry of this home folder on each call and compares ids exactly, so a difference
// in case or a stray space makes an id unknown.
bool is_registry_agent(const std::filesystem::path& home, const std::string& agent_id) {
    for (const agents::Agent& agent : agents::agent_registry(home)) {
        if (agent.id == agent_id) {
            return true;
        }
    }
    return false;
}

// The pass over the settings a switch has just stored, with the lock still held.
ReportSetup apply_choices(const storage::Folders& folders, storage::CreatedFiles& created,
                          const ReportChoices& choices) {
    // The choices are the ones the setter returned, so the settings need not be loaded again
    // before the pass.
    return apply_report_skill_settings(folders.home, folders.dataDir, created, choices.collect,
                                       choices.off_agents);
}

} // namespace

void bind_report_commands(dispatch::CommandBindings& bindings) {
    bind<"report_setup">(bindings,
                         [](ReportsShared& shared,
                            storage::Folders& folders) -> std::expected<ReportSetup, std::string> {
                             auto held = lock_reports(*shared.reports);
                             if (!held) {
                                 return std::unexpected(held.error());
                             }
                             // `held` is both the result and the lock: the first star opens the
                             // result, the second reaches the guarded value. It must stay in scope
                             // as long as that value is in use.
                             const ReportSettings settings = load_report_settings(**held);
                             return read_report_setup(folders.home, settings.collect,
                                                      settings.off_agents);
                         });
    bind<"reports_list">(bindings,
                         [](std::optional<std::uint64_t> limit, ReportsShared& shared)
                             -> std::expected<std::vector<Entry>, std::string> {
                             // The key context is taken from the worker before the reports lock,
                             // the same order as in reports_summary and reports_sync.
                             const SkillKeyContext context = reports_context(shared.worker);
                             auto held = lock_reports(*shared.reports);
                             if (!held) {
                                 return std::unexpected(held.error());
                             }
                             // The list shows what the outbox holds, whatever the pass met.
                             (void)ingest_agent_reports(**held, context, unix_now_ms());
                             // Runs after the ingest and under the same lock, so the list can
                             // include what was just taken in. Only a missing limit becomes 100;
                             // an explicit 0 is passed on as 0.
                             return list_outbox(**held, limit.value_or(default_list_limit));
                         });
    bind<"reports_summary">(
        bindings, [](ReportsShared& shared) -> std::expected<ReportsSummary, std::string> {
            const SkillKeyContext context = reports_context(shared.worker);
            auto held = lock_reports(*shared.reports);
            if (!held) {
                return std::unexpected(held.error());
            }
            // The clock is read once the lock is held, so time spent waiting for it does not make
            // the value stale.
            return reports_summary(**held, context, unix_now_ms());
        });
    bind<"set_report_collect">(
        bindings,
        [](bool enabled, ReportsShared& shared, storage::Folders& folders,
           storage::CreatedFiles& created) -> std::expected<ReportSetup, std::string> {
            auto held = lock_reports(*shared.reports);
            if (!held) {
                return std::unexpected(held.error());
            }
            // The setting is stored before the skill is touched, and a failed store ends the
            // command with the skill unchanged. The lock stays held through apply_choices, so no
            // other holder can change the settings between the two steps.
            auto choices = set_report_collect_flag(**held, enabled);
            if (!choices) {
                return std::unexpected(choices.error());
            }
            return apply_choices(folders, created, *choices);
        });
    bind<"set_report_agent">(
        bindings,
        [](const std::string& agentId, bool enabled, ReportsShared& shared,
           storage::Folders& folders,
           storage::CreatedFiles& created) -> std::expected<ReportSetup, std::string> {
            // Checked byte for byte before the lock, so an unknown id changes nothing.
            if (!is_registry_agent(folders.home, agentId)) {
                return std::unexpected(std::string(unknown_agent_text));
            }
            auto held = lock_reports(*shared.reports);
            if (!held) {
                return std::unexpected(held.error());
            }
            // Returns the choices as stored, with the collection setting as well as the
            // switched-off agents, because the pass needs both.
            auto choices = set_report_agent_flag(**held, agentId, enabled);
            if (!choices) {
                return std::unexpected(choices.error());
            }
            return apply_choices(folders, created, *choices);
        });
}

void refresh_report_skill(shell::AppHandle& app) {
    const auto shared = app.states().get<ReportsShared>();
    const auto folders = app.states().get<storage::Folders>();
    const auto created = app.states().get<storage::CreatedFiles>();
    // The pass needs all three states; when one is not registered with the app, the refresh ends
    // here.
    if (!shared || !folders || !created) {
        return;
    }
    // There is no caller to hand an error to, so a lock that cannot be had ends the refresh
    // without a message.
    auto held = shared->reports->try_lock();
    if (!held) {
        return;
    }
    const ReportSettings settings = load_report_settings(**held);
    // Collection can be unset as well as on or off, and comparing with true puts unset and off
    // together. A bare test of the optional would let a stored "off" through.
    if (settings.collect != true) {
        return;
    }
    // Run for its effect on the skill; the setup it returns is not used here.
    apply_report_skill_settings(folders->home, folders->dataDir, *created, settings.collect,
                                settings.off_agents);
}

} // namespace zuv::reports
