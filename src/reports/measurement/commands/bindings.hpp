#pragma once
// The measurement commands the settings and the votes call, bound to the command table by the
// program's command set. Each works as one job that holds the reports lock throughout; a
// poisoned lock answers "Could not access reports.".
//
//   get_measurement_status   the status
//   set_measurement_enabled  the inbox taken in first when switching on from off (its events
//                            are not shared), the switch, then while on the inventory step
//   measurement_feedback     the inventory step, the inbox taken in, then one vote for the item
//                            by its measurement key (a report's key as it stands, else the text)
//   measurement_forget       the local half of forgetting

#include "dispatch/forward.hpp"

namespace zuv::reports {

void bind_measurement_commands(dispatch::CommandBindings& bindings);

} // namespace zuv::reports
