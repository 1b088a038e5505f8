#pragma once
// zuv-invoke [--home DIR] [--data DIR] [--peers FILE] COMMAND [ARGS-JSON]
// zuv-invoke [--home DIR] [--data DIR] [--peers FILE] --script FILE
//
// Runs the program's setup on the headless shell and dispatches one command (or a script: a
// JSON array of [command, args] pairs, one after another) through the program's dispatcher.
// Each answer is one line, {"ok":VALUE} or {"err":ERROR}; each event emitted meanwhile is a line
// {"event":NAME,"payload":VALUE}. ARGS-JSON defaults to {}. --home is the home folder, --data
// the application's data folder itself; --peers a JSON object of PeerConfig fields over the
// build's values. Exit status: 0 when every command answered ok, 1 otherwise, 2 when setup
// failed or the command line or one of its files is unusable (the text on the error stream).

#include <ostream>
#include <span>
#include <string>

#include "dispatch/command_bindings.hpp"

namespace zuv::invoke {

// `args` without the program name.
int run_cli(std::span<const std::string> args, dispatch::CommandBindings bindings,
            std::ostream& out, std::ostream& err);

} // namespace zuv::invoke
