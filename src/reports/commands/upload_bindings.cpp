/*
 * Binds the commands that sync the reports with the site and that read and set the upload switch.
 * Each body takes the reports lock, passes the guarded value to one function that does the work,
 * and returns a failed lock as the command's error.
 */
#include <expected>
#include <string>

#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "platform/user_key_store.hpp"
#include "reports/commands/bindings.hpp"
#include "reports/ids.hpp"
#include "reports/measurement/state.hpp"
#include "reports/report_sync.hpp"
#include "reports/reports_shared.hpp"
#include "reports/upload.hpp"

namespace zuv::reports {
namespace {

using dispatch::bind;

} // namespace

void bind_report_upload_commands(dispatch::CommandBindings& bindings) {
    bind<"reports_sync">(bindings,
                         [](ReportsShared& shared,
                            config::PeerConfig& peers) -> std::expected<SyncReport, std::string> {
                             const SkillKeyContext context = reports_context(shared.worker);
                             auto held = lock_reports(*shared.reports);
                             if (!held) {
                                 return std::unexpected(held.error());
                             }
                             // Built with its defaults for this one run; constructing it only
                             // settles the folder and the timeout, and no key is looked up until
                             // find_key or obtain_key is called on it.
                             platform::SystemUserKeyStore keys;
                             // The lock is held for the whole sync, so the other report commands
                             // cannot get it until the run ends, and a refresh_report_skill that
                             // comes in between finds it busy and does nothing.
                             return sync_reports(**held, context, peers.site, keys);
                         });
    bind<"get_report_upload">(bindings,
                              [](ReportsShared& shared) -> std::expected<bool, std::string> {
                                  auto held = lock_reports(*shared.reports);
                                  if (!held) {
                                      return std::unexpected(held.error());
                                  }
                                  return report_upload_allowed(**held);
                              });
    bind<"set_report_upload">(
        bindings, [](bool enabled, ReportsShared& shared) -> std::expected<bool, std::string> {
            auto held = lock_reports(*shared.reports);
            if (!held) {
                return std::unexpected(held.error());
            }
            // The decision lies with the setter; its result, a refusal included, goes back to the
            // caller unchanged.
            return measurement::set_report_upload_flag(**held, enabled);
        });
}

} // namespace zuv::reports
