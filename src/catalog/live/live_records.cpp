/*
 * Keeps live records in two places: a short list in memory and one JSON file per item id. Lookups
 * try the list first and then the file, while remembering and storing are separate steps that a
 * caller takes on its own. The list is touched only under its lock, and a poisoned lock counts as
 * an empty list for reading and as nothing to do for writing. Records from disk are checked again
 * before use, because the file name alone proves nothing about the content.
 */
#include "catalog/live/live_records.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <utility>

#include <sodium.h>

#include "catalog/catalog_ids.hpp"
#include "catalog/live/live_fetch.hpp"
#include "storage/atomic_write.hpp"

namespace zuv::catalog {
namespace {

std::string sha256_hex(std::string_view bytes) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size());
    // sodium_bin2hex ends its text with a zero byte, so the 32-byte digest needs 65 characters
    // here, of which the first 64 are returned.
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data(), crypto_hash_sha256_BYTES * 2);
}

// At most `limit` bytes of the file; none when it cannot be opened.
std::optional<std::string> read_prefix(const std::filesystem::path& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 64 * 1024> block{};
    // Reads in blocks of 64 KiB until the limit or the end. A file of 150 KiB gives 65536, 65536
    // and 22528 bytes; the short third read puts the stream into a failed state, which ends the
    // loop, and gcount still lets its bytes be appended.
    while (bytes.size() < limit && in) {
        in.read(block.data(),
                static_cast<std::streamsize>(std::min(block.size(), limit - bytes.size())));
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

std::optional<LiveRecord> find_recent(const LiveCatalog& live, std::string_view id) {
    auto held = live.recent.lock();
    if (!held) {
        return std::nullopt;
    }
    const auto& records = **held;
    const auto found = std::ranges::find_if(
        records, [&](const LiveRecord& record) { return record.item.id == id; });
    if (found == records.end()) {
        return std::nullopt;
    }
    // The copy is made while the lock is held, so the caller's record stays valid when the list
    // changes later.
    return *found;
}

std::optional<LiveRecord> find_cached(const LiveCatalog& live, std::string_view id) {
    const auto bytes = read_prefix(live_cache_path(live, id), live_body_limit);
    if (!bytes) {
        return std::nullopt;
    }
    auto record = read_live_record(*bytes);
    // The file is named by the hash of an id, so its content must name that same id; a file copied
    // or renamed to another id's name is passed over.
    if (!record || record->item.id != id || !is_live_slug(record->slug)) {
        return std::nullopt;
    }
    return std::move(*record);
}

} // namespace

std::filesystem::path live_cache_path(const LiveCatalog& live, std::string_view id) {
    return live.cacheDir / (sha256_hex(id) + ".json");
}

std::optional<LiveRecord> find_live_record(const LiveCatalog& live, std::string_view id) {
    if (auto record = find_recent(live, id)) {
        return record;
    }
    return find_cached(live, id);
}

void remember_live_record(LiveCatalog& live, LiveRecord record) {
    auto held = live.recent.lock();
    if (!held) {
        return;
    }
    auto& records = **held;
    const auto old = std::ranges::find_if(
        records, [&](const LiveRecord& listed) { return listed.item.id == record.item.id; });
    // The order matters: the takeover moves parts out of the old record, so that record must be
    // erased next, and erasing before the push keeps ids distinct.
    if (old != records.end()) {
        // A listing row keeps the recipe that the item's page gave the same item earlier.
        take_over_recipe(record, std::move(*old));
        records.erase(old);
    }
    records.push_front(std::move(record));
    // With 512 records held, a new id makes 513 and the last one is dropped; a known id was erased
    // first, so the list stays at 512.
    while (records.size() > recent_capacity) {
        records.pop_back();
    }
}

std::expected<void, std::string> store_live_record(const LiveCatalog& live,
                                                   const LiveRecord& record) {
    auto bytes = write_live_record(record);
    if (!bytes) {
        return std::unexpected(std::move(bytes.error()));
    }
    // The cache folder lies directly in the data folder, so its parent is the data folder handed
    // to the writer as a base.
    return storage::write_file_atomic(
        live_cache_path(live, record.item.id), *bytes,
        storage::TrustedBases{.home = {}, .data_dir = live.cacheDir.parent_path()});
}

std::optional<std::string> live_slug_for_id(const LiveCatalog& live, std::string_view id) {
    // A live id carries its slug, so neither the list nor the disk is consulted for it.
    if (is_live_id(id)) {
        return std::string(id.substr(live_id_prefix.size()));
    }
    if (auto record = find_live_record(live, id)) {
        return std::move(record->slug);
    }
    return std::nullopt;
}

} // namespace zuv::catalog
