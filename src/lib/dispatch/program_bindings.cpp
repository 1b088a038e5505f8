#include "lib/dispatch/program_bindings.hpp"

#include "lib/commands/application_commands.hpp"
#include "live_catalog/commands/catalog_bindings.hpp"
#include "live_catalog/overview/overview_binding.hpp"
#include "live_catalog/query/query_catalog_binding.hpp"
#include "live_catalog/recipes/resolve_catalog_item_command.hpp"

namespace zuv::dispatch {

CommandBindings program_bindings() {
    CommandBindings bindings;
    // Each subsystem adds one line here, calling its own binding function with `bindings`.
    app::bind_application_commands(bindings);
    catalog::bind_catalog_commands(bindings);
    catalog::bind_query_catalog(bindings);
    catalog::bind_resolve_catalog_item(bindings);
    catalog::bind_overview(bindings);
    return bindings;
}

} // namespace zuv::dispatch
