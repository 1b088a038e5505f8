#pragma once
// The `overview` command bound to the command table. Kept in the header so that the binding
// is compiled with the dispatcher it is bound into.

#include <memory>
#include <utility>

#include "dispatch/bind.hpp"
#include "app/state/app_state.hpp"
#include "catalog/overview/overview_command.hpp"
#include "catalog/overview/pending_change_check.hpp"

namespace zuv::catalog {

// The catalogue's part of the answer is kept with the binding and computed once.
inline void bind_overview(dispatch::CommandBindings& bindings,
                          PendingChangeRecovery recovery = keep_pending_change) {
    dispatch::bind<"overview">(bindings, [catalog_part = std::make_shared<OverviewCatalogPart>(),
                                          recovery = std::move(recovery)](app::AppState& state) {
        return overview(state, *catalog_part, recovery);
    });
}

} // namespace zuv::catalog
