/*
 * Numbers texts by position: an insert probes the slots from the low bits of the hash, and on a
 * miss appends the bytes to the arena and their end offset to the list, whose index becomes the
 * text's number. The slots hold no text, so an equal tag is confirmed by comparing with the arena.
 * The map keeps its values in a vector parallel to those numbers, which holds as long as a value
 * is pushed exactly when the set reports an addition.
 */
#include "reports/measurement/text_table.hpp"

#include <algorithm>
#include <bit>
#include <functional>

namespace zuv::reports::measurement {
namespace {

// The slot position comes from the low bits, so a tag from the upper half tells apart texts that
// merely landed close together.
std::uint32_t tag_of(std::size_t hash) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32);
}

} // namespace

std::size_t TextSet::hash_of(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

void TextSet::prefetch(std::size_t hash) const {
    if (!slots_.empty()) {
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }
}

void TextSet::reserve(std::size_t texts, std::size_t bytes) {
    arena_.reserve(bytes);
    ends_.reserve(texts);
    grow_slots(texts);
}

std::string_view TextSet::text(std::uint32_t number) const {
    const std::uint32_t start = number == 0 ? 0 : ends_[number - 1];
    return {arena_.data() + start, ends_[number] - start};
}

// Linear probing that wraps at the end of the table. It needs a table that is not empty, or the
// mask would wrap round, and at least one free slot, or a search for an absent text would not end.
std::size_t TextSet::slot_of(std::string_view text, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = tag_of(hash);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.number == free_slot || (slot.tag == tag && this->text(slot.number) == text)) {
            return at;
        }
    }
}

// For 8 texts the sum is 8 + 2 + 1 = 11, which gives 16 slots; for 12 it is 17, which gives 32.
// The table never shrinks.
void TextSet::grow_slots(std::size_t texts) {
    // Room for `texts` at three quarters full.
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(8, texts + texts / 3 + 1));
    if (wanted <= slots_.size()) {
        return;
    }
    // A text's slot depends on the mask, so after a change of size every text is placed again from
    // the arena; the numbers stay as they were.
    slots_.assign(wanted, Slot{});
    for (std::uint32_t number = 0; number < ends_.size(); ++number) {
        const std::size_t hash = hash_of(text(number));
        slots_[slot_of(text(number), hash)] = Slot{tag_of(hash), number};
    }
}

std::pair<std::uint32_t, bool> TextSet::insert(std::string_view text, std::size_t hash) {
    // With 16 slots the thirteenth text triggers growth (13 * 4 > 48), to 64 slots. This comes
    // before the probe because growing would invalidate the slot reference taken below.
    if (slots_.empty() || (ends_.size() + 1) * 4 > slots_.size() * 3) {
        grow_slots(std::max<std::size_t>(8, ends_.size() * 2));
    }
    Slot& slot = slots_[slot_of(text, hash)];
    if (slot.number != free_slot) {
        return {slot.number, false};
    }
    arena_.insert(arena_.end(), text.begin(), text.end());
    ends_.push_back(static_cast<std::uint32_t>(arena_.size()));
    slot = Slot{tag_of(hash), static_cast<std::uint32_t>(ends_.size() - 1)};
    return {slot.number, true};
}

std::optional<std::uint32_t> TextSet::find(std::string_view text) const {
    if (slots_.empty()) {
        return std::nullopt;
    }
    const Slot& slot = slots_[slot_of(text, hash_of(text))];
    if (slot.number == free_slot) {
        return std::nullopt;
    }
    return slot.number;
}

std::pair<std::uint32_t&, bool> TextMap::try_emplace(std::string_view text, std::size_t hash,
                                                     std::uint32_t value) {
    const auto [number, added] = texts_.insert(text, hash);
    if (added) {
        values_.push_back(value);
    }
    // The reference points into the value vector, so a later insertion may leave it dangling.
    return {values_[number], added};
}

std::optional<std::uint32_t> TextMap::find(std::string_view text) const {
    const auto number = texts_.find(text);
    if (!number) {
        return std::nullopt;
    }
    return values_[*number];
}

} // namespace zuv::reports::measurement
