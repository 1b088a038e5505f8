#include "app/program_bindings.hpp"

#include "app/commands/application_commands.hpp"
#include "catalog/commands/catalog_bindings.hpp"
#include "catalog/overview/overview_binding.hpp"
#include "catalog/query/query_catalog_binding.hpp"
#include "catalog/recipes/resolve_catalog_item_command.hpp"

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
