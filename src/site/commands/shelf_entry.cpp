/*
 * Flattens one shelf item into an entry: the id, time and stats come from the item itself, the
 * other fields from its nested row when there is one.
 */
#include <utility>

#include "site/commands/market_records.hpp"

namespace zuv::site::commands {

namespace {
constexpr char live_prefix[] = "zuv-live:";
} // namespace

ShelfEntry shelf_entry_from_row(RawShelfItem item) {
    ShelfEntry entry;
    entry.id = std::move(item.id);
    entry.at = item.at;
    entry.stats = std::move(item.stats);
    if (!item.row) {
        return entry;
    }
    RawShelfRow& row = *item.row;
    // An empty slug leaves localId unset instead of yielding the bare prefix; slug "abc" gives
    // "zuv-live:abc".
    if (!row.slug.empty()) {
        entry.localId = live_prefix + row.slug;
    }
    entry.title = std::move(row.title);
    entry.description = std::move(row.description);
    entry.kind = std::move(row.type);
    entry.category = std::move(row.category);
    entry.repo = std::move(row.repo);
    entry.stars = row.stars;
    entry.agents = std::move(row.agents);
    // The row's stats win; the item's own, set earlier, remain as the fallback.
    if (row.stats) {
        entry.stats = std::move(row.stats);
    }
    return entry;
}

} // namespace zuv::site::commands
