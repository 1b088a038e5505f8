#include "lib/commands/catalog_source.hpp"

namespace zuv::app {

// The application state holds no catalogue yet, so no id names an item. The live catalogue
// replaces this body with find_catalog_entry (recent live records first, then the embedded
// catalogue) and answers the item's `source`.
std::expected<std::string, std::string> catalog_item_source(const AppState& /*state*/,
                                                            std::string_view /*id*/) {
    return std::unexpected(catalog_entry_missing_text);
}

} // namespace zuv::app
