#pragma once
// Flat tables of texts for indexes built once and then only read: every text is copied into one
// arena, and the slots of an open-addressed table hold a part of the text's hash and its number,
// so that a build makes few allocations and a lookup walks no nodes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zuv::reports::measurement {

// Distinct texts, numbered 0, 1, 2 ... in the order they were first inserted. A view handed
// out stays valid while the set lives and is not inserted into, also when the set is moved.
class TextSet {
public:
    void reserve(std::size_t texts, std::size_t bytes);

    static std::size_t hash_of(std::string_view text);
    // Starts to load the slot where a text of this hash is looked for first, so that a few
    // inserts can wait for memory at once.
    void prefetch(std::size_t hash) const;

    // The text's number and whether it was added now; `hash` is the text's hash_of.
    std::pair<std::uint32_t, bool> insert(std::string_view text, std::size_t hash);
    std::pair<std::uint32_t, bool> insert(std::string_view text) {
        return insert(text, hash_of(text));
    }
    std::optional<std::uint32_t> find(std::string_view text) const;

    std::string_view text(std::uint32_t number) const;
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }

private:
    struct Slot {
        std::uint32_t tag = 0;            // the hash's upper half
        std::uint32_t number = free_slot; // the text's number, or `free_slot`
    };
    static constexpr std::uint32_t free_slot = UINT32_MAX;

    // The slot that holds `text`, else the empty slot where it would go.
    std::size_t slot_of(std::string_view text, std::size_t hash) const;
    void grow_slots(std::size_t texts);

    std::vector<char> arena_;         // the texts back to back
    std::vector<std::uint32_t> ends_; // where each text ends in the arena
    std::vector<Slot> slots_;         // a power of two of them, at most three quarters in use
};

// Texts to numbers: a TextSet and one value for each of its texts.
class TextMap {
public:
    void reserve(std::size_t texts, std::size_t bytes) {
        texts_.reserve(texts, bytes);
        values_.reserve(texts);
    }

    void prefetch(std::size_t hash) const { texts_.prefetch(hash); }

    // The value of `text`, inserted with `value` when the text is new, and whether it was;
    // `hash` is the text's TextSet::hash_of.
    std::pair<std::uint32_t&, bool> try_emplace(std::string_view text, std::size_t hash,
                                                std::uint32_t value);
    std::pair<std::uint32_t&, bool> try_emplace(std::string_view text, std::uint32_t value) {
        return try_emplace(text, TextSet::hash_of(text), value);
    }
    std::optional<std::uint32_t> find(std::string_view text) const;

    const std::vector<std::uint32_t>& values() const { return values_; }
    std::size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }

private:
    TextSet texts_;
    std::vector<std::uint32_t> values_; // by the text's number
};

} // namespace zuv::reports::measurement
