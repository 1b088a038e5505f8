#include "app/program_bindings.hpp"

#include "app/commands/application_commands.hpp"
#include "catalog/commands/bindings.hpp"
#include "site/commands/bindings.hpp"

namespace zuv::app {

dispatch::CommandBindings program_bindings() {
    dispatch::CommandBindings bindings;
    // Each subsystem adds one line here, calling its own binding function with `bindings`.
    bind_application_commands(bindings);
    catalog::bind_catalog_commands(bindings);
    site::commands::bind_account_commands(bindings);
    return bindings;
}

} // namespace zuv::app
