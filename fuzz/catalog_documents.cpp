// The embedded catalogue's documents read from any bytes: the catalogue archive and the
// built-in picks. Besides the record properties, the picks kept are exactly the well-formed
// official picks in document order, merging puts them in front without repeating an id, and
// the index by (type, repository, name) names only unambiguous, indexable items.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "catalog/builtin_picks.hpp"
#include "catalog/catalog.hpp"
#include "catalog/catalog_ids.hpp"
#include "catalog/live/local_index.hpp"
#include "support/check.hpp"
#include "support/input_text.hpp"
#include "support/record_checks.hpp"

namespace zuv::fuzz {
namespace {

using catalog::Item;

// An official pick has nothing to install, and its id is the prefix followed by the id inside its
// pick. The prefix test comes before substr, which throws when the id is shorter than the prefix.
bool is_official_pick(const Item& item) {
    return !item.install && item.pick && catalog::is_pick_id(item.id) &&
           item.id.substr(catalog::pick_id_prefix.size()) == item.pick->id;
}

// Walks both lists at once, with `next` as the position in the picks. For items A, x, B where x is
// not official, the picks must be A, B and `next` ends at 2; a surplus pick leaves it short of the
// size.
void check_picks(const std::vector<Item>& items, const std::vector<Item>& picks) {
    std::size_t next = 0;
    for (const Item& item : items) {
        if (!is_official_pick(item)) {
            continue;
        }
        expect(next < picks.size() && picks[next] == item,
               "every official pick of the document is kept, in order");
        ++next;
    }
    expect(next == picks.size(), "nothing but the official picks is kept");
}

// Builds the merged list independently: items a, b with picks b, c must give c, a, b. The id set
// holds views into the items, so it must not outlive them.
void check_merge(const std::vector<Item>& items, const std::vector<Item>& picks) {
    std::unordered_set<std::string_view> ids;
    for (const Item& item : items) {
        ids.insert(item.id);
    }
    std::vector<Item> expected;
    for (const Item& pick : picks) {
        if (!ids.contains(pick.id)) {
            expected.push_back(pick);
        }
    }
    expected.insert(expected.end(), items.begin(), items.end());
    // The merge changes its list in place, so it works on a copy and the caller's items stay
    // usable for the checks that follow.
    std::vector<Item> merged = items;
    catalog::merge_builtin_picks(merged, picks);
    expect(merged == expected, "the picks go in front of the items, none whose id is taken");
}

// Checks both directions: each index entry must point at an item that belongs there, and each item
// that may be indexed must be present exactly when its key is unique.
void check_local_index(const std::vector<Item>& items) {
    const catalog::LocalIndex index = catalog::build_local_index(items);
    for (const auto& [key, position] : index) {
        expect(position < items.size(), "the index names an item of the list");
        const Item& item = items[position];
        expect(!item.repo.empty() && !(item.pick && catalog::is_pick_id(item.id)),
               "the index leaves out official picks and items without a repository");
        expect(catalog::local_key(item.type, item.repo, item.name) == key,
               "the index keys an item by its type, repository and name");
    }
    for (std::size_t position = 0; position < items.size(); ++position) {
        const Item& item = items[position];
        if (item.repo.empty() || (item.pick && catalog::is_pick_id(item.id))) {
            continue;
        }
        const catalog::LocalKey key = catalog::local_key(item.type, item.repo, item.name);
        // The inner loop also meets the item itself, so a unique key counts 1 and a key shared by
        // two items counts 2. The comparison of all pairs makes this quadratic in the number of
        // items.
        std::size_t sharing = 0;
        for (const Item& other : items) {
            if (!other.repo.empty() && !(other.pick && catalog::is_pick_id(other.id)) &&
                catalog::local_key(other.type, other.repo, other.name) == key) {
                ++sharing;
            }
        }
        expect(index.contains(key) == (sharing == 1), "a key two items share names neither");
    }
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    const std::string_view text = fuzz::input_text(data, size);

    const auto document =
        fuzz::check_record<catalog::Catalog>(text, json::strict(catalog::catalog_max_depth));
    fuzz::expect(document.has_value() == catalog::read_catalog(text).has_value(),
                 "the catalogue reads by its own reader as by its record");
    // Reading back what was written must lose nothing, which ties the writer and the reader to
    // each other.
    if (document) {
        std::string written;
        catalog::write_catalog(*document, written);
        const auto again = catalog::read_catalog(written);
        fuzz::expect(again && fuzz::same_record(*again, *document),
                     "a catalogue written reads back equal");
        fuzz::check_local_index(document->items);
    }

    // The same bytes are tried again as a bundle, whether or not they read as a catalogue.
    const auto bundle = fuzz::check_record<catalog::Bundle>(text, json::strict());
    const auto picks = catalog::load_builtin_picks(text);
    fuzz::expect(picks.has_value() == bundle.has_value(),
                 "the picks load exactly when the document reads");
    // The expectation above ties the two results together, so a bundle that was read means there
    // are picks to dereference.
    if (bundle) {
        fuzz::check_picks(bundle->items, *picks);
        // These picks come from the very items they are merged into, so each id is already taken
        // and the list must stay unchanged.
        fuzz::check_merge(bundle->items, *picks);
        fuzz::check_local_index(bundle->items);
    }
    return 0;
}
