#pragma once
// Binds `query_catalog` to the command table. Kept in the header so that the binding is
// compiled with the dispatcher it is bound into. The folded catalogue is shared by every call
// of the binding and built on the first local answer.

#include <expected>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "dispatch/bind.hpp"
#include "app/state/app_state.hpp"
#include "catalog/query/catalog_query.hpp"

namespace zuv::catalog {

inline void bind_query_catalog(dispatch::CommandBindings& bindings) {
    auto cache = std::make_shared<FoldedCatalogCache>();
    dispatch::bind<"query_catalog">(
        bindings,
        [cache](Query query, app::AppState& state) -> std::expected<nlohmann::json, std::string> {
            auto page = query_catalog(state, query, *cache);
            if (!page) {
                return std::unexpected(std::move(page.error()));
            }
            return catalog_page_to_value(*page);
        });
}

} // namespace zuv::catalog
