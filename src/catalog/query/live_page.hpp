#pragma once
// One page of the site's live catalogue as a CatalogPage: the page's rows as items (24 a
// page, 100 pages at most), the official picks that match the query in front of the first
// page, and totals from the site's answer, the totals it gave before for the same question,
// or its per-category counts (asked for at most hourly, five minutes after a failure).

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/forward.hpp"
#include "catalog/query/query_records.hpp"
#include "url/url.hpp"

namespace zuv::catalog {

inline constexpr std::string_view invalid_catalog_page_text = "Invalid catalog page.";
inline constexpr std::string_view invalid_catalog_counts_text = "Invalid catalog counts.";

// What a live page needs besides the query: the live catalogue, the site's base URL (without
// a trailing "/") and the monotonic clock of the counts' refresh times.
struct LiveSite {
    LiveCatalog& live;
    std::string_view siteUrl;
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

// {site}/api/catalog?sayfa=..[&q=..][&tur=..][&alan=..][&sira=..], form-encoded. A page above
// 99 fails with "Invalid catalog page."; a base URL that does not parse with the parser's text.
[[nodiscard]] std::expected<url::Url, std::string> catalog_page_url(std::string_view site_url,
                                                                    const Query& query);

// The embedded official picks that belong in front of the first page, best score first.
std::vector<const Item*> matching_official_picks(const Query& query,
                                                 const std::vector<Item>& items);

// Whether the item repeats none of the picks: neither its id, nor its repo and name together
// (ASCII case ignored).
bool is_new_listing_row(const std::vector<const Item*>& picks, const Item& item);

// On page 0 with picks: the picks, then the items that repeat none of them.
std::vector<Item> append_new_listing_rows(std::uint64_t page, const std::vector<const Item*>& picks,
                                          std::vector<Item> items);

// The page with its total: a search or kind question from the site's total (remembered per
// question, capped at 1000), any other from the counts; never below what the pages so far
// hold.
CatalogPage finish_live_page(const LiveSite& site, const Query& query, std::vector<Item> items,
                             bool has_more, std::optional<std::uint64_t> site_total);

// The live answer, or the failure text (which the caller does not show).
[[nodiscard]] std::expected<CatalogPage, std::string>
query_live_catalog(const LiveSite& site, const Query& query, const std::vector<Item>& items);

} // namespace zuv::catalog
