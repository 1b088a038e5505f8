#pragma once
// The embedded catalogue's items by (type, repo, name), so that a live row finds its embedded
// counterpart with one lookup. Official picks and items without a repository are left out,
// and a key that two items share names neither.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/forward.hpp"

namespace zuv::catalog {

// `type` as it stands; `repo` and `name` with only A to Z lower-cased.
struct LocalKey {
    std::string type;
    std::string repo;
    std::string name;

    bool operator==(const LocalKey&) const = default;
};

struct LocalKeyHash {
    std::size_t operator()(const LocalKey& key) const;
};

// Key to the item's position in the catalogue's items.
using LocalIndex = std::unordered_map<LocalKey, std::size_t, LocalKeyHash>;

LocalKey local_key(std::string_view type, std::string_view repo, std::string_view name);

LocalIndex build_local_index(const std::vector<Item>& items);

} // namespace zuv::catalog
