#pragma once
// The reports' command bodies, bound to the command table by the program's command set, and the
// report skill's steps that the start-up and the overview run.

#include "dispatch/forward.hpp"

namespace zuv::shell {
class AppHandle;
}

namespace zuv::reports {

// report_setup, reports_list, reports_summary, set_report_collect and set_report_agent.
void bind_report_commands(dispatch::CommandBindings& bindings);

// reports_sync (the inbox taken in, then one upload run to the site), get_report_upload and
// set_report_upload (the switch, refused on while a measurement deletion is pending).
void bind_report_upload_commands(dispatch::CommandBindings& bindings);

// The overview's refresh of the report skill: tries the reports lock once, and only when
// collection is on runs the pass; a busy or poisoned lock, or collection unset or off, does
// nothing.
void refresh_report_skill(shell::AppHandle& app);

} // namespace zuv::reports
