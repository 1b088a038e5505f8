/*
 * Turns a listing row into a catalogue record: the row is checked, looked up among the embedded
 * items, then laid over a copy of the match or built into a new live item. A record without a
 * recipe is then completed from the cache if a record with its id is there. live_record_from_row
 * only reads the live catalogue, while item_from_listing_row starts from JSON and also stores the
 * result.
 */
#include "catalog/query/live_rows.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include <unicode/utf8.h>

#include "catalog/catalog_ids.hpp"
#include "catalog/live/live_records.hpp"
#include "catalog/live/local_index.hpp"
#include "catalog/query/search_text.hpp"
#include "catalog/recipes/repo_name.hpp"

namespace zuv::catalog {
namespace {

constexpr std::size_t name_characters = 180;
constexpr std::size_t description_characters = 8000;
constexpr std::size_t repo_bytes = 200;

bool is_blank(std::string_view text) {
    return trim_white_space(text).empty();
}

} // namespace

bool repo_name_valid(std::string_view repo) {
    return repo.size() <= repo_bytes && repo_parts_valid(repo);
}

bool is_site_key(std::string_view text) {
    return is_live_slug(text);
}

std::string_view first_characters(std::string_view text, std::size_t count) {
    const auto size = static_cast<int32_t>(text.size());
    int32_t at = 0;
    for (std::size_t n = 0; n < count && at < size; ++n) {
        // Steps over one whole code point and never past `size`, so the cut does not split a
        // character: "aéb" cut to 2 characters keeps 3 bytes.
        U8_FWD_1(reinterpret_cast<const uint8_t*>(text.data()), at, size);
    }
    return text.substr(0, static_cast<std::size_t>(at));
}

std::optional<LiveRecord> live_record_from_row(const LiveCatalog& live, ListingRow row,
                                               const std::vector<Item>& items,
                                               std::string_view site_url) {
    if (!is_site_key(row.slug) || (row.type != "skill" && row.type != "mcp") ||
        is_blank(row.title)) {
        return std::nullopt;
    }
    const Item* embedded = nullptr;
    if (row.repo && !live.localIndex.empty()) {
        const auto found = live.localIndex.find(local_key(row.type, *row.repo, row.title));
        // The index holds positions, so one beyond the given list is treated as no match.
        if (found != live.localIndex.end() && found->second < items.size()) {
            embedded = &items[found->second];
        }
    }
    const std::string repo = row.repo && repo_name_valid(*row.repo) ? *row.repo : std::string();

    Item item;
    if (embedded != nullptr) {
        item = *embedded;
    } else {
        item.id = std::string(live_id_prefix) + row.slug;
        item.type = row.type;
        // "acme/tools" gives the author "acme"; a missing or invalid repository gives an empty
        // author.
        item.author = repo.substr(0, repo.find('/'));
        item.repo = repo;
        item.source =
            repo.empty() ? std::string(site_url) + "/k/" + row.slug : "https://github.com/" + repo;
    }
    // An embedded skill keeps its own name; other items, and those still without a name, take the
    // row's title.
    if (item.type != "skill" || item.name.empty()) {
        item.name = first_characters(trim_white_space(row.title), name_characters);
    }
    if (row.description && !is_blank(*row.description)) {
        item.description = first_characters(*row.description, description_characters);
    }
    if (row.category && is_site_key(*row.category)) {
        item.category = *row.category;
    }
    if (row.stars) {
        item.stars = row.stars;
    }
    // Unlike the stars, which stay when the row has none, the stats are cleared.
    item.stats = row.stats ? Boxed<UsageStats>(std::move(*row.stats)) : Boxed<UsageStats>();

    // The slug is moved away here, so the id and source must be built before.
    LiveRecord record{std::move(item), std::move(row.slug)};
    if (!record.item.install) {
        if (auto cached = find_live_record(live, record.item.id)) {
            take_over_recipe(record, std::move(*cached));
        }
    }
    return record;
}

std::optional<Item> item_from_listing_row(LiveCatalog& live, const std::vector<Item>& items,
                                          const nlohmann::json& value, std::string_view site_url) {
    auto row = decode_listing_row(value);
    if (!row) {
        return std::nullopt;
    }
    auto record = live_record_from_row(live, std::move(*row), items, site_url);
    if (!record) {
        return std::nullopt;
    }
    Item item = record->item;
    remember_live_record(live, std::move(*record));
    return item;
}

} // namespace zuv::catalog
