/*
 * Changes the favourites of the loaded workspace and saves them in the same turn under the
 * workspace lock. The public functions do their catalogue lookups and live cache writes before
 * taking that lock, then run one of the bodies inside it. Since the list can change in between,
 * toggle_favorite checks it again under the lock and may need a second turn. A body that changes
 * the list ends in save_or_restore, which answers with the whole new list or undoes the change.
 */
#include "catalog/commands/favorites.hpp"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

#include "catalog/catalog_ids.hpp"
#include "catalog/commands/item_lookup.hpp"
#include "catalog/live/live_catalog.hpp"
#include "catalog/live/live_records.hpp"

namespace zuv::catalog {
namespace {

using Favorites = std::vector<std::string>;

bool listed(const Favorites& favorites, std::string_view id) {
    return std::ranges::find(favorites, id) != favorites.end();
}

// Whether the loaded workspace lists the id; false when no workspace can be had (the change
// then fails later with the slot's own text).
bool is_favorite(storage::WorkspaceSlot& slot, std::string_view id) {
    // This check has a turn of its own on the slot, so its answer may be out of date when the
    // caller acts on it; toggle_favorite repeats the check in the turn that makes the change.
    const auto found = storage::with_workspace(
        slot, [&](storage::Workspace& workspace) -> std::expected<bool, std::string> {
            return listed(workspace.store.favorites, id);
        });
    return found.value_or(false);
}

// Saves the changed store; on failure puts `before` back.
std::expected<Favorites, std::string> save_or_restore(storage::Workspace& workspace,
                                                      storage::Store before) {
    // The rollback replaces the whole store, so `before` must have been copied in the same locked
    // turn, ahead of the first change; an older copy would also undo other commands' work.
    if (auto saved = storage::save_store(workspace); !saved) {
        workspace.store = std::move(before);
        return std::unexpected(std::move(saved.error()));
    }
    return workspace.store.favorites;
}

} // namespace

std::expected<Favorites, std::string> toggle_favorite_body(storage::Workspace& workspace,
                                                           std::string_view id) {
    // Copied before the erase, because the reference below edits the store in place.
    storage::Store before = workspace.store;
    Favorites& favorites = workspace.store.favorites;
    // std::erase removes every equal entry and returns how many went, so 0 means the id was not
    // listed and it is appended. Toggling a in [a, b, a] leaves [b]; toggling it again gives [b,
    // a].
    if (std::erase(favorites, id) == 0) {
        favorites.emplace_back(id);
    }
    return save_or_restore(workspace, std::move(before));
}

std::expected<Favorites, std::string> add_favorites_body(storage::Workspace& workspace,
                                                         const std::vector<std::string>& ids) {
    // The set holds views into the strings of the favourites and of `ids`, so neither may change
    // while it is in use. New ids are gathered in `added` first, since appending straight away
    // could reallocate the list and leave the views dangling.
    std::unordered_set<std::string_view> present(workspace.store.favorites.begin(),
                                                 workspace.store.favorites.end());
    Favorites added;
    for (const std::string& id : ids) {
        // insert reports false for an id it has already seen, be it a favourite or a repeat within
        // `ids`: favourites [a] and ids [b, a, b] add a single b.
        if (present.insert(id).second) {
            added.push_back(id);
        }
    }
    // With nothing to add, neither the store is copied nor the file written.
    if (added.empty()) {
        return workspace.store.favorites;
    }
    storage::Store before = workspace.store;
    workspace.store.favorites.insert(workspace.store.favorites.end(),
                                     std::make_move_iterator(added.begin()),
                                     std::make_move_iterator(added.end()));
    return save_or_restore(workspace, std::move(before));
}

std::expected<Favorites, std::string>
toggle_favorite(const CatalogState& state, storage::WorkspaceSlot& slot, const std::string& id) {
    // A favourite is removed without a lookup: a live favourite whose record is in neither
    // the recent list nor the cache (added from the site's shelf) must stay removable.
    bool known = false;
    if (!is_favorite(slot, id)) {
        if (auto entry = find_catalog_entry(state, id); !entry) {
            return std::unexpected(std::move(entry.error()));
        }
        // Records that the lookup has passed, so the locked step below may append the id.
        known = true;
    }
    // Keeps the live record findable once it has left the recent list.
    if (state.liveCatalog) {
        // This runs for a removal as well, and ahead of the toggle, so a failed cache write ends
        // the call with the favourites unchanged.
        if (auto record = find_live_record(*state.liveCatalog, id)) {
            if (auto stored = store_live_record(*state.liveCatalog, *record); !stored) {
                return std::unexpected(std::move(stored.error()));
            }
        }
    }
    const auto run = [&]() {
        return storage::with_workspace(slot,
                                       [&](storage::Workspace& workspace)
                                           -> std::expected<std::optional<Favorites>, std::string> {
                                           // Taken out meanwhile: adding it back needs the lookup
                                           // after all.
                                           if (!known && !listed(workspace.store.favorites, id)) {
                                               // The empty optional is no failure. It tells the
                                               // code below to look the id up with the lock
                                               // released and then run again.
                                               return std::nullopt;
                                           }
                                           auto favorites = toggle_favorite_body(workspace, id);
                                           if (!favorites) {
                                               return std::unexpected(std::move(favorites.error()));
                                           }
                                           return std::move(*favorites);
                                       });
    };
    auto answer = run();
    if (answer && !*answer) {
        if (auto entry = find_catalog_entry(state, id); !entry) {
            return std::unexpected(std::move(entry.error()));
        }
        // With this set, the second run cannot return the empty optional, so there is at most one
        // retry and the double dereference at the end finds a list once errors are ruled out.
        known = true;
        answer = run();
    }
    if (!answer) {
        return std::unexpected(std::move(answer.error()));
    }
    return std::move(**answer);
}

std::expected<Favorites, std::string> add_favorites(const CatalogState& state,
                                                    storage::WorkspaceSlot& slot,
                                                    const std::vector<std::string>& ids) {
    std::vector<std::string> taken;
    for (const std::string& id : ids) {
        // The limit counts accepted ids, not entries read: if the first 100 of 250 are malformed,
        // the other 150 are all taken. Repeated ids do use up places here and are dropped later,
        // in the body.
        if (taken.size() == add_favorites_limit) {
            break;
        }
        if (is_live_id(id)) {
            taken.push_back(id);
        }
    }
    if (state.liveCatalog) {
        for (const std::string& id : taken) {
            if (auto record = find_live_record(*state.liveCatalog, id)) {
                // A failed write only costs the record's place in the cache.
                static_cast<void>(store_live_record(*state.liveCatalog, *record));
            }
        }
    }
    // Unlike toggle_favorite, this asks for no catalogue entry: a well-formed live id is added
    // even when no record was found for it.
    return storage::with_workspace(
        slot, [&](storage::Workspace& workspace) { return add_favorites_body(workspace, taken); });
}

} // namespace zuv::catalog
