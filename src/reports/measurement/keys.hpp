#pragma once
// The measurement keys of catalogue items and the index that finds them: built once from the
// embedded catalogue at start-up, never changed, read from any thread without a lock.
//
//   "k:" + slug  a link to the site's catalogue page "/k/<slug>", or the item's name slug when
//                no other item's name gives the same one
//   "p:" + id    a skill link of the site ("/skill?id=..."), or an official pick's name
//   "u:" + id    a product link of the site ("/product?id=...")
//
// Only https links to the site's own host count; lower-casing here is ASCII lower-casing.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "reports/measurement/text_table.hpp"

namespace zuv::catalog {
struct Item;
class LiveCatalog;
} // namespace zuv::catalog

namespace zuv::reports::measurement {

// The keys, each held once and numbered in the order they were made; the tables hold a key's
// number.
struct CatalogueKeyIndex {
    TextSet texts;
    TextMap by_id;              // catalogue id -> key
    TextMap by_name;            // kind, a zero byte, the lower-cased name -> the one key, or
                                // `ambiguous_name` when two keys meet there
    std::vector<bool> of_an_id; // by key number: whether an id of by_id leads to the key
    std::size_t key_count = 0;  // the keys an id leads to

    static constexpr std::uint32_t ambiguous_name = UINT32_MAX;

    std::optional<std::string_view> key_of_id(std::string_view id) const;
    // The key as the index holds it, when an id leads to it.
    std::optional<std::string_view> held_key(std::string_view key) const;
};

// The name's ASCII letters and digits in lower case, each run of other bytes between two of
// them one "-", cut to 60 bytes; none when that is empty or the name holds a non-ASCII byte.
std::optional<std::string> slug_of_name(std::string_view name);

// `site_host` is the host of the configured site, as the URL parser gives it.
CatalogueKeyIndex build_catalogue_key_index(const std::vector<catalog::Item>& items,
                                            std::string_view site_host);

// The entry of (kind, lower-cased name); the kind is compared as it stands.
std::optional<std::string_view> lookup_catalogue_key(const CatalogueKeyIndex& index,
                                                     std::string_view kind, std::string_view name);

// The live catalogue's slug first ("k:" + slug, with no fall-back when that is no key), else
// the index's key of the id.
std::optional<std::string> resolve_measurement_key(const CatalogueKeyIndex& index,
                                                   const catalog::LiveCatalog& live,
                                                   std::string_view item_id);

// One skill entry of a task report with its "id" made a key: an id the inventory holds as it
// stands, else what the index resolves it to. None for an entry without a text "id", an id
// that does not resolve, or a key already `taken` by an earlier entry of the same report.
std::optional<nlohmann::json>
resolve_skill_entry_key(const nlohmann::json& entry,
                        const std::function<bool(const std::string&)>& in_inventory,
                        const CatalogueKeyIndex* index, std::set<std::string>& taken);

// The key an entry's id stands for: the id itself when the inventory holds it, else what the
// index resolves it to (a view into the index).
std::optional<std::string_view> resolve_entry_id(std::string_view id, bool in_inventory,
                                                 const CatalogueKeyIndex* index);

template <class Inventory>
requires requires(const Inventory& inventory, const std::string& id) {
    { inventory.contains(id) } -> std::convertible_to<bool>;
}
std::optional<nlohmann::json> resolve_skill_entry_key(const nlohmann::json& entry,
                                                      const Inventory& inventory,
                                                      const CatalogueKeyIndex* index,
                                                      std::set<std::string>& taken) {
    return resolve_skill_entry_key(
        entry, [&](const std::string& id) { return inventory.contains(id); }, index, taken);
}

} // namespace zuv::reports::measurement
