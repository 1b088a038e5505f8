#pragma once
// A map from text keys kept as one sorted block of entries: the JSON form of a map (an object,
// read and written as std::map<std::string, V> is, a repeated key refused unless the field keeps
// later keys), for the small maps that a long list repeats in every element, where a tree's
// node per entry would cost several times the entry. Lookups are binary searches; inserts
// shift the later entries, so it is for maps of a few entries, not for large ones.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuv::json {

template <class V>
class FlatMap {
public:
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    FlatMap() = default;
    FlatMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) {
            try_emplace(entry.first).first->second = entry.second;
        }
    }

    // The entry of `key`, made with a default value when there is none: (entry, made).
    std::pair<iterator, bool> try_emplace(std::string key) {
        const auto at = lower_bound(key);
        if (at != entries_.end() && at->first == key) {
            return {at, false};
        }
        return {entries_.emplace(at, std::move(key), V{}), true};
    }

    const_iterator find(std::string_view key) const {
        const auto at = std::lower_bound(
            entries_.begin(), entries_.end(), key,
            [](const value_type& entry, std::string_view k) { return entry.first < k; });
        return at != entries_.end() && at->first == key ? at : entries_.end();
    }
    bool contains(std::string_view key) const { return find(key) != entries_.end(); }

    void clear() { entries_.clear(); }
    // Gives back the room that growing left, once the map is complete.
    void shrink_to_fit() { entries_.shrink_to_fit(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return entries_.capacity(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const FlatMap&) const = default;

private:
    iterator lower_bound(std::string_view key) {
        return std::lower_bound(
            entries_.begin(), entries_.end(), key,
            [](const value_type& entry, std::string_view k) { return entry.first < k; });
    }

    std::vector<value_type> entries_; // in key order, keys distinct
};

} // namespace zuv::json
