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
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::catalog {
struct Item;
class LiveCatalog;
} // namespace zuv::catalog

namespace zuv::reports::measurement {

// Hashes texts and views alike, so a lookup by a view copies nothing. Not noexcept, so the
// tables keep each hash beside its entry rather than hash it again on every probe.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};

template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// The keys are held in `texts`; the tables hold a key's number there.
struct CatalogueKeyIndex {
    std::deque<std::string> texts;  // the keys in the order they were made; never move
    TextMap<std::uint32_t> by_id;   // catalogue id -> key
    TextMap<std::uint32_t> by_name; // kind, a zero byte, the lower-cased name -> the one key
    std::unordered_set<std::string_view, TextHash, std::equal_to<>> keys; // every key of by_id

    std::optional<std::string_view> key_of_id(std::string_view id) const;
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
