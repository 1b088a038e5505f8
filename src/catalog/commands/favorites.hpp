#pragma once
// The favourites of the loaded workspace: toggled one id at a time, or live ids added in bulk
// (the site shelf). Each change is saved to state.json at once; when saving fails the store is
// put back as it was and the save's text is the failure.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_state.hpp"
#include "storage/workspace.hpp"

namespace zuv::catalog {

// The most ids one add_favorites call takes.
inline constexpr std::size_t add_favorites_limit = 200;

// Removes the id (every copy of it) when it is a favourite, else appends it when it names a
// catalogue entry. A live record found for it is written to the live cache first.
[[nodiscard]] std::expected<std::vector<std::string>, std::string>
toggle_favorite(const CatalogState& state, storage::WorkspaceSlot& slot, const std::string& id);

// Appends the well-formed live ids among the first 200 taken that are not favourites yet,
// keeping the live records found for them in the cache (a failed write costs nothing).
[[nodiscard]] std::expected<std::vector<std::string>, std::string>
add_favorites(const CatalogState& state, storage::WorkspaceSlot& slot,
              const std::vector<std::string>& ids);

// The bodies, run under the workspace lock.
[[nodiscard]] std::expected<std::vector<std::string>, std::string>
toggle_favorite_body(storage::Workspace& workspace, std::string_view id);
[[nodiscard]] std::expected<std::vector<std::string>, std::string>
add_favorites_body(storage::Workspace& workspace, const std::vector<std::string>& ids);

} // namespace zuv::catalog
