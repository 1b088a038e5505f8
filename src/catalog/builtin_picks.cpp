/*
 * Reads a document of pick items, keeps those whose id and pick record agree, and puts them ahead
 * of the catalogue's items. Loading and merging are separate steps, and an id already in the
 * catalogue wins over the pick.
 */
#include "catalog/builtin_picks.hpp"

#include <iterator>
#include <string_view>
#include <unordered_set>

#include "catalog/catalog_ids.hpp"
#include "json/record.hpp"

namespace zuv::catalog {
namespace {

// The order of the tests matters: the pick is dereferenced only once present, and the prefix is
// cut off only after the id is known to carry it.
bool is_official_pick(const Item& item) {
    return !item.install && item.pick && is_pick_id(item.id) &&
           std::string_view(item.id).substr(pick_id_prefix.size()) == item.pick->id;
}

} // namespace

std::expected<Bundle, json::Error> read_bundle(std::string_view text) {
    return json::read<Bundle>(text, json::strict());
}

std::expected<std::vector<Item>, std::string> load_builtin_picks(std::string_view document) {
    auto bundle = read_bundle(document);
    if (!bundle) {
        return std::unexpected("Bundled picks could not be read: " + bundle.error().to_string());
    }
    std::vector<Item> picks;
    for (Item& item : bundle->items) {
        if (is_official_pick(item)) {
            picks.push_back(std::move(item));
        }
    }
    return picks;
}

// The set holds views into the items' ids, so the picks must be filtered before the insert moves
// those items. Two picks sharing an id both stay, since only the items' ids are in the set.
void merge_builtin_picks(std::vector<Item>& items, std::vector<Item> picks) {
    std::unordered_set<std::string_view> taken;
    taken.reserve(items.size());
    for (const Item& item : items) {
        taken.insert(item.id);
    }
    std::erase_if(picks, [&](const Item& pick) { return taken.contains(pick.id); });
    items.insert(items.begin(), std::make_move_iterator(picks.begin()),
                 std::make_move_iterator(picks.end()));
}

} // namespace zuv::catalog
