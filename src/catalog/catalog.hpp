#pragma once
// The embedded catalogue document: its items, a label of its origin and the time it was made.
// Read once at start-up, completed (recipes, picks) and then shared read-only.

#include <array>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/item.hpp"
#include "json/error.hpp"
#include "json/schema.hpp"

namespace zuv::catalog {

struct Catalog {
    std::vector<Item> items;
    std::string source;
    std::string generatedAt; // held as text, never parsed
};

// The three members in any order, all required (a missing one is named in the order items,
// source, generatedAt), none null; written in the shipped order. An item takes about 480
// bytes of the document, so the list is reserved for from the document's size at once (and
// still grows when the guess is short) without a second pass over its text.
constexpr auto json_schema(json::tag<Catalog>) {
    using json::required;
    return json::record<Catalog>(
               "Catalog", required("items", &Catalog::items).reserve_from_text(480),
               required("source", &Catalog::source), required("generatedAt", &Catalog::generatedAt))
        .written_in_order("generatedAt", "source", "items");
}

// The twenty category keys items are sorted into (an item may also have an empty category).
inline constexpr std::array<std::string_view, 20> category_keys = {
    "ajan",      "veri",     "finans",   "kod",      "pazarlama", "icerik", "devops",
    "diger",     "guvenlik", "sosyal",   "video",    "hedef",     "is",     "gunluk",
    "modelleme", "site",     "iletisim", "eticaret", "egitim",    "saglik",
};

// The deepest nesting of arrays and objects the document may hold.
inline constexpr std::size_t catalog_max_depth = 127;

// Reads the whole document: the three members, the items by the item rules, at most 127
// nested arrays and objects, only white space after it. The error's to_string() carries the
// line and column where reading stopped.
[[nodiscard]] std::expected<Catalog, json::Error> read_catalog(std::string_view text);

// Appends the document in its shipped form: one compact line, members in the order
// `generatedAt`, `source`, `items`.
void write_catalog(const Catalog& catalog, std::string& out);

} // namespace zuv::catalog
