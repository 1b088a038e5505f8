#include "lib/dispatch/program_bindings.hpp"

namespace zuv::dispatch {

CommandBindings program_bindings() {
    CommandBindings bindings;
    // Each subsystem adds one line here, calling its own binding function with `bindings`.
    return bindings;
}

} // namespace zuv::dispatch
