#pragma once
// A catalogue entry, a skill or an MCP server, whatever its origin (the embedded catalogue,
// the built-in picks, the live catalogue). Read by one set of rules and written in one form,
// both from the declaration below:
//
//   std::expected<Item, json::Error> item = read_item(text);
//   if (!item) return item.error().to_string();
//   std::string out;
//   write_item(*item, out); // compact, members in declaration order
//
// Reading: members in any order; unknown keys skipped; a repeated key is "duplicate field `k`";
// the first of the seven required texts missing, in declaration order, is "missing field `k`";
// null is absent for `install`, `license`, `stars`, `stats` and `pick` and an error elsewhere;
// `stars` is an unsigned 64-bit integer written without fraction or exponent.
//
// Writing: `id` to `category` always (`install` and `license` as null when absent), then
// `stars`, `stats` and `pick` when present. `install` is written from its generic value, so its
// object members come sorted by key at every depth.
//
// `install` is checked by the generic value's rules as the item is read (a repeated key in it
// is "duplicate field `k`") but kept as its text: it is decoded on first use (lazy_value.hpp),
// so that reading a catalogue of many items builds none of their recipes.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/boxed.hpp"
#include "catalog/pick_info.hpp"
#include "catalog/usage_stats.hpp"
#include "json/error.hpp"
#include "json/lazy_value.hpp"
#include "json/schema.hpp"
#include "json/writer.hpp"

namespace zuv::catalog {

struct Item {
    std::string id;          // see catalog_ids.hpp for the forms
    std::string name;        // display name
    std::string description; // may hold line breaks
    std::string type;        // "skill" or "mcp"; held as read
    std::string author;
    std::string repo;   // GitHub owner/name, or empty
    std::string source; // the https page where the item is published
    std::vector<std::string> tags;
    json::LazyValue install; // the install recipe, any JSON value, kept as read
    bool featured = false;
    std::optional<std::string> license;
    std::string category; // a category key, or empty
    std::optional<std::uint64_t> stars;
    Boxed<UsageStats> stats; // only items from the site carry them
    Boxed<PickInfo> pick;    // only the official picks carry it

    bool operator==(const Item&) const = default;
};

constexpr auto json_schema(json::tag<Item>) {
    using json::defaulted;
    using json::optional;
    using json::required;
    return json::record<Item>(
        "Item", required("id", &Item::id), required("name", &Item::name),
        required("description", &Item::description), required("type", &Item::type),
        required("author", &Item::author), required("repo", &Item::repo),
        required("source", &Item::source), defaulted("tags", &Item::tags),
        optional("install", &Item::install), defaulted("featured", &Item::featured),
        optional("license", &Item::license), defaulted("category", &Item::category),
        optional("stars", &Item::stars).omit_if_absent(),
        optional("stats", &Item::stats).omit_if_absent(),
        optional("pick", &Item::pick).omit_if_absent());
}

// A whole text holding one item (strict JSON; only white space may follow).
[[nodiscard]] std::expected<Item, json::Error> read_item(std::string_view text);

// Appends the item's compact JSON text.
void write_item(const Item& item, std::string& out);
// The same members through a writer (compact or pretty), e.g. inside a larger document.
void write_item(const Item& item, json::Writer& writer);

// The same members as a generic value (whose object members are sorted by key).
nlohmann::json item_to_value(const Item& item);

} // namespace zuv::catalog
