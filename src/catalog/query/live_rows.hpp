#pragma once
// Listing rows of the site turned into catalogue items: a row that matches an embedded item
// by (type, repository, title) becomes a copy of it with the site's counters; any other row a
// new live item "zuv-live:{slug}". Texts from the site are bounded before use.

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalog/forward.hpp"
#include "catalog/live/live_record.hpp"
#include "catalog/query/listing.hpp"

namespace zuv::catalog {

// At most 200 bytes, exactly one "/", both sides non-empty and neither "." nor "..", and only
// ASCII letters, digits, ".", "_" and "-" besides the "/".
bool repo_name_valid(std::string_view repo);

// 1 to 160 bytes of ASCII letters, digits, "-" and "_" (slugs and category keys).
bool is_site_key(std::string_view text);

// The text cut after its first `count` characters (code points).
std::string_view first_characters(std::string_view text, std::size_t count);

// The record of a usable row, or nothing (bad slug, another type, a blank title). A row
// without a recipe takes over the recipe and the source of a cached record of the same slug and
// repository.
std::optional<LiveRecord> live_record_from_row(const LiveCatalog& live, ListingRow row,
                                               const std::vector<Item>& items,
                                               std::string_view site_url);

// A suggestion object read as a row (other keys ignored), converted and remembered; its item.
std::optional<Item> item_from_listing_row(LiveCatalog& live, const std::vector<Item>& items,
                                          const nlohmann::json& value, std::string_view site_url);

} // namespace zuv::catalog
