#pragma once
// The built-in official picks: a document of pick items read at start-up, the well-formed
// picks kept and put in front of the catalogue's items.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/item.hpp"
#include "json/error.hpp"
#include "json/schema.hpp"

namespace zuv::catalog {

// The envelope of a picks document: `items` only; other top-level keys are skipped.
struct Bundle {
    std::vector<Item> items;
};

constexpr auto json_schema(json::tag<Bundle>) {
    return json::record<Bundle>("Bundle", json::required("items", &Bundle::items));
}

// A whole picks document (strict JSON; only white space may follow).
[[nodiscard]] std::expected<Bundle, json::Error> read_bundle(std::string_view text);

// The items of a picks document that are well-formed official picks, in document order: no
// recipe, a pick record, a pick id form and the pick record's `id` equal to the part after
// "zuv-pick:". Fails with "Bundled picks could not be read: " and the reader's error.
[[nodiscard]] std::expected<std::vector<Item>, std::string>
load_builtin_picks(std::string_view document);

// Puts the picks in front of the items, in their order, dropping every pick whose id one of
// the items (as they were before) already has.
void merge_builtin_picks(std::vector<Item>& items, std::vector<Item> picks);

} // namespace zuv::catalog
