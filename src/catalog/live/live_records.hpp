#pragma once
// The live records: the recent list in memory and one cache file per kept item, named by the
// SHA-256 of the item's id. Files are written whole, never deleted, and a file that fails a
// check is ignored where it lies.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/live/live_catalog.hpp"

namespace zuv::catalog {

// cacheDir / "<64 lower-case hex digits of SHA-256(id)>.json"
std::filesystem::path live_cache_path(const LiveCatalog& live, std::string_view id);

// A copy of the newest recent record of this id, else of its cache file when that holds one
// record of this very id with a well-formed slug (at most 2 MiB of it is read). A record
// found in a file is not put into the recent list.
std::optional<LiveRecord> find_live_record(const LiveCatalog& live, std::string_view id);

// Puts the record at the front of the recent list, replacing the one of the same id (whose
// recipe and source it keeps when it has no recipe itself and shares slug and repository),
// and drops the oldest beyond 512. Does nothing once the list's lock is poisoned.
void remember_live_record(LiveCatalog& live, LiveRecord record);

// Writes the record's cache file (creating the folder); the atomic writer's text on failure.
[[nodiscard]] std::expected<void, std::string> store_live_record(const LiveCatalog& live,
                                                                 const LiveRecord& record);

// The slug after "zuv-live:" of a well-formed live id, else the slug of the id's record.
std::optional<std::string> live_slug_for_id(const LiveCatalog& live, std::string_view id);

} // namespace zuv::catalog
