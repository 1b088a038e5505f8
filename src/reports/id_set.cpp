#include "reports/id_set.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace zuv::reports {
namespace {

constexpr std::size_t id_block_bytes = 64 * 1024;
constexpr std::size_t smallest_id_table = 16;

// A table at most half full.
std::size_t id_table_for(std::size_t ids) {
    return std::bit_ceil(std::max(smallest_id_table, ids * 2));
}

} // namespace

IdSet::IdSet(std::size_t expected) : slots_(id_table_for(expected)) {}

std::size_t IdSet::slot_of(std::string_view id, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::string_view held = slots_[slot];
        if (held.data() == nullptr || held == id) {
            return slot;
        }
    }
}

bool IdSet::contains(std::string_view id) const {
    return slots_[slot_of(id, std::hash<std::string_view>{}(id))].data() != nullptr;
}

bool IdSet::insert(std::string_view id) {
    const std::size_t hash = std::hash<std::string_view>{}(id);
    std::size_t slot = slot_of(id, hash);
    if (slots_[slot].data() != nullptr) {
        return false;
    }
    if ((size_ + 1) * 2 > slots_.size()) {
        grow();
        slot = slot_of(id, hash);
    }
    slots_[slot] = keep(id);
    ++size_;
    return true;
}

std::string_view IdSet::keep(std::string_view id) {
    // One byte more than the id, so that the empty id has a place of its own as well.
    const std::size_t needed = id.size() + 1;
    if (needed > block_left_) {
        const std::size_t size = std::max(id_block_bytes, needed);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        block_free_ = blocks_.back().get();
        block_left_ = size;
    }
    char* const kept = block_free_;
    if (!id.empty()) {
        std::memcpy(kept, id.data(), id.size());
    }
    block_free_ += needed;
    block_left_ -= needed;
    return {kept, id.size()};
}

void IdSet::grow() {
    std::vector<std::string_view> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const std::string_view held : old) {
        if (held.data() == nullptr) {
            continue;
        }
        std::size_t slot = std::hash<std::string_view>{}(held)&mask;
        while (slots_[slot].data() != nullptr) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = held;
    }
}

} // namespace zuv::reports
