/*
 * Builds the lookup from type, repository and name to an item's position. Stored keys are made by
 * local_key, so a lookup must make its key there too, or a repository written with capitals will
 * miss. Shared keys are marked during the pass over the items and removed only at its end.
 */
#include "catalog/live/local_index.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>

#include "catalog/catalog_ids.hpp"
#include "catalog/item.hpp"

namespace zuv::catalog {
namespace {

// Cannot clash with a real position, since a position is always below the vector's size.
constexpr std::size_t ambiguous = std::numeric_limits<std::size_t>::max();

std::string ascii_lowered(std::string_view text) {
    std::string lowered;
    lowered.reserve(text.size());
    std::ranges::transform(text, std::back_inserter(lowered), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lowered;
}

} // namespace

std::size_t LocalKeyHash::operator()(const LocalKey& key) const {
    const std::hash<std::string> hash;
    std::size_t seed = hash(key.type);
    for (const std::string* part : {&key.repo, &key.name}) {
        // Mixing in the running seed makes the order of the parts count, so a swapped repo and
        // name normally hash apart.
        seed ^= hash(*part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}

LocalKey local_key(std::string_view type, std::string_view repo, std::string_view name) {
    return LocalKey{std::string(type), ascii_lowered(repo), ascii_lowered(name)};
}

LocalIndex build_local_index(const std::vector<Item>& items) {
    LocalIndex index;
    for (std::size_t position = 0; position < items.size(); ++position) {
        const Item& item = items[position];
        if (item.repo.empty() || (item.pick && is_pick_id(item.id))) {
            continue;
        }
        const auto [slot, inserted] =
            index.try_emplace(local_key(item.type, item.repo, item.name), position);
        if (!inserted) {
            // Erasing the key here would let a third item claim it: with positions 2, 5 and 9
            // sharing a key, 9 would wrongly remain as the only match.
            slot->second = ambiguous;
        }
    }
    std::erase_if(index, [](const auto& entry) { return entry.second == ambiguous; });
    return index;
}

} // namespace zuv::catalog
