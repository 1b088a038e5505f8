/*
 * Completes a catalogue in two separate steps over one item list: reading with recipe derivation,
 * then merging the picks, which do not pass through that derivation here.
 */
#include "catalog/startup_catalog.hpp"

#include <utility>
#include <vector>

#include "catalog/builtin_picks.hpp"
#include "catalog/registry_recipe.hpp"

namespace zuv::catalog {

std::expected<Catalog, std::string> read_embedded_catalog(std::string_view document,
                                                          std::string_view registry_host) {
    auto catalog = read_catalog(document);
    if (!catalog) {
        return std::unexpected(catalog.error().to_string());
    }
    fill_embedded_recipes(catalog->items, registry_host);
    // The move takes the catalogue out of the expected; a plain `return *catalog` would copy it,
    // since the dereference is not a local variable's name.
    return std::move(*catalog);
}

void add_builtin_picks(Catalog& catalog, std::string_view picks_document, std::ostream& warnings) {
    auto picks = load_builtin_picks(picks_document);
    if (!picks) {
        warnings << "ZUV skills could not load the staff picks: " << picks.error() << '\n';
        return;
    }
    merge_builtin_picks(catalog.items, std::move(*picks));
}

} // namespace zuv::catalog
