#pragma once
// The site's catalogue answers: a page of listing rows and the per-category counts. Each is
// read as one strict JSON value (at most 127 nested arrays and objects) with the toolkit's
// rules: exact keys, unknown keys skipped, a repeated key refused, the first missing required
// key named, null absent only for optional members. Every record may also come as an array
// of its values in declaration order: a Listing of 3 or 4, a ListingRow of exactly 8, a
// CountsResponse of 1 or 2 and a CountRow of 1 or 2.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalog/usage_stats.hpp"
#include "json/error.hpp"
#include "json/reader.hpp"
#include "json/schema.hpp"

namespace zuv::catalog {

// One catalogue entry of the site. Its contents are judged by the conversion, not here.
struct ListingRow {
    std::string slug;
    std::string type;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> category;
    std::optional<std::string> repo;
    std::optional<std::uint64_t> stars;
    std::optional<UsageStats> stats;

    bool operator==(const ListingRow&) const = default;
};

// The object form; the array form is read by read_listing_row.
constexpr auto json_schema(json::tag<ListingRow>) {
    using json::optional;
    using json::required;
    return json::record<ListingRow>(
        "ListingRow", required("slug", &ListingRow::slug), required("type", &ListingRow::type),
        required("title", &ListingRow::title), optional("description", &ListingRow::description),
        optional("category", &ListingRow::category), optional("repo", &ListingRow::repo),
        optional("stars", &ListingRow::stars), optional("stats", &ListingRow::stats));
}

struct Listing {
    std::uint64_t page = 0; // counted from 1
    bool more = false;
    std::vector<ListingRow> items;
    std::optional<std::uint64_t> total;
};

struct CountRow {
    std::string code;
    std::uint64_t count = 0;
};

constexpr auto json_schema(json::tag<CountRow>) {
    return json::record<CountRow>("CountRow", json::required("code", &CountRow::code),
                                  json::defaulted("count", &CountRow::count))
        .allow_array();
}

struct CountsResponse {
    std::uint64_t total = 0;
    std::vector<CountRow> alanlar;
};

constexpr auto json_schema(json::tag<CountsResponse>) {
    return json::record<CountsResponse>("CountsResponse",
                                        json::required("total", &CountsResponse::total),
                                        json::defaulted("alanlar", &CountsResponse::alanlar))
        .allow_array();
}

// The nesting limit of the site's answers.
inline constexpr std::size_t site_answer_max_depth = 127;

// Reads one row at the reader's place (object or array form); the reader keeps the error.
bool read_listing_row(json::Reader& reader, ListingRow& row);

[[nodiscard]] std::expected<Listing, json::Error> read_listing(std::string_view body);
[[nodiscard]] std::expected<CountsResponse, json::Error>
read_counts_response(std::string_view body);
// A row held as a generic value (e.g. a suggestion object with further keys).
[[nodiscard]] std::expected<ListingRow, json::Error>
decode_listing_row(const nlohmann::json& value);

} // namespace zuv::catalog
