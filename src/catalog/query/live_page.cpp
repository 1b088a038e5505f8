/*
 * Answers one catalogue query from the site: the query becomes a URL, the fetched body is read
 * strictly, its rows become items, and the matching picks go in front. Query pages count from 0
 * while the site's count from 1, so the code adds one when asking and compares the answer with
 * that number. Totals draw on two stores in the live catalogue, each behind its own lock: site
 * totals per question, and the per-category counts. The total is worked out from the site's rows
 * first and the picks are added to it afterwards; that order has to stay.
 */
#include "catalog/query/live_page.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "catalog/catalog_ids.hpp"
#include "catalog/live/live_fetch.hpp"
#include "catalog/live/live_records.hpp"
#include "catalog/query/listing.hpp"
#include "catalog/query/live_rows.hpp"
#include "catalog/query/relevance.hpp"
#include "catalog/query/search_text.hpp"
#include "text/form_encoding.hpp"

namespace zuv::catalog {
namespace {

// Also the most rows an answer may hold; a longer one is refused whole.
constexpr std::uint64_t live_page_size = 24;
constexpr std::uint64_t live_page_count = 100;
constexpr std::size_t search_characters = 180;
// A known total of 1000 is given as it is; 1001 becomes 1000 with totalCapped set.
constexpr std::uint64_t total_cap = 1000;
constexpr std::size_t known_totals_capacity = 256;
constexpr auto counts_lifetime = std::chrono::seconds(3600);
constexpr auto counts_retry_delay = std::chrono::seconds(300);
constexpr std::string_view json_accept = "application/json";

bool is_kind(std::string_view kind) {
    return kind == "skill" || kind == "mcp";
}

// The four-iterator std::equal also compares lengths, so "ab" and "abc" differ. Bytes outside A to
// Z must match exactly.
bool equal_ascii_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool is_pick_candidate(const Item& item) {
    return item.pick && is_pick_id(item.id);
}

// The key is the first page's URL without a sort, since neither changes how many rows match: page
// 3 by stars finds the total stored by page 0 by name. Going through catalog_page_url means the
// search is trimmed and cut as in the request, so searches that ask the site the same thing share
// a key.
std::string question_key(std::string_view site_url, const Query& query) {
    Query first = query;
    first.sort.clear();
    // Page 0 also stays within the limit of catalog_page_url, so pages past the last one still get
    // a key.
    first.page = 0;
    auto url = catalog_page_url(site_url, first);
    return url ? url->serialize() : std::string();
}

// A total in the current answer wins and is stored; without one, the last total stored under the
// key is used. If the lock is not obtained, the site's total is still returned but not remembered.
std::optional<std::uint64_t> known_total(const LiveSite& site, const std::string& key,
                                         std::optional<std::uint64_t> site_total) {
    if (site_total) {
        if (auto totals = site.live.knownTotals.lock()) {
            auto& map = **totals;
            // The map is emptied whole rather than trimmed entry by entry, and before the
            // insertion, so it holds at most 256 totals.
            if (map.size() >= known_totals_capacity) {
                map.clear();
            }
            map[key] = *site_total;
        }
        return site_total;
    }
    if (auto totals = site.live.knownTotals.lock()) {
        const auto found = (*totals)->find(key);
        if (found != (*totals)->end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

// Asks the site for its counts; the caller holds the counts lock.
void refresh_counts(const LiveSite& site, CatalogCounts& counts) {
    // Read before the fetch, so both the lifetime and the retry delay run from the start of the
    // request.
    const auto now = site.now();
    auto url = url::parse_url(std::string(site.siteUrl) + "/api/catalog/alanlar");
    if (!url) {
        counts.failedAt = now;
        return;
    }
    auto body = fetch_live_resource(site.live, url->serialize(), json_accept);
    if (!body) {
        counts.failedAt = now;
        return;
    }
    auto answer = read_counts_response(*body);
    // A total of 0 counts as a failure. Every failure path sets only failedAt, so counts from an
    // earlier success stay in place.
    if (!answer || answer->total == 0) {
        counts.failedAt = now;
        return;
    }
    std::map<std::string, std::uint64_t> by_category;
    // Rows with a malformed key are dropped; if a key comes twice, the later count wins.
    for (CountRow& row : answer->alanlar) {
        if (is_site_key(row.code)) {
            by_category[std::move(row.code)] = row.count;
        }
    }
    counts.byCategory = std::move(by_category);
    counts.total = answer->total;
    counts.refreshedAt = now;
    counts.failedAt.reset();
}

// Gives a copy of the counts made under the lock, refreshing them first when they are old. The
// lock is held during the fetch, so no second caller can start the same request meanwhile. Old
// counts outlive a failed refresh: refreshed at 0 s and failing at 3600 s, they are still
// answered, and the site is asked again from 3900 s on.
std::optional<CatalogCounts> current_counts(const LiveSite& site) {
    auto held = site.live.counts.lock();
    if (!held) {
        return std::nullopt;
    }
    CatalogCounts& counts = **held;
    const auto now = site.now();
    const bool fresh = counts.refreshedAt && now - *counts.refreshedAt < counts_lifetime;
    const bool resting = counts.failedAt && now - *counts.failedAt < counts_retry_delay;
    if (!fresh && !resting) {
        refresh_counts(site, counts);
    }
    if (!counts.refreshedAt) {
        return std::nullopt;
    }
    return counts;
}

} // namespace

std::expected<url::Url, std::string> catalog_page_url(std::string_view site_url,
                                                      const Query& query) {
    // Checked before one is added below, so the sum cannot wrap. Page 99 passes and is sent as
    // 100.
    if (query.page > live_page_count - 1) {
        return std::unexpected(std::string(invalid_catalog_page_text));
    }
    auto url = url::parse_url(std::string(site_url) + "/api/catalog");
    if (!url) {
        return std::unexpected(std::move(url.error()));
    }
    std::string parameters;
    text::append_form_pair(parameters, "sayfa", std::to_string(query.page + 1));
    // Trimmed before the cut, so leading white space does not use up the 180 characters.
    const std::string_view search =
        first_characters(trim_white_space(query.search), search_characters);
    if (!search.empty()) {
        text::append_form_pair(parameters, "q", search);
    }
    // Unknown values are left out rather than refused: the kind "all" sends no "tur", and a sort
    // such as "author" sends no "sira".
    if (is_kind(query.kind)) {
        text::append_form_pair(parameters, "tur", query.kind);
    }
    if (is_site_key(query.category)) {
        text::append_form_pair(parameters, "alan", query.category);
    }
    if (query.sort == "stars") {
        text::append_form_pair(parameters, "sira", "yildiz");
    } else if (query.sort == "name") {
        text::append_form_pair(parameters, "sira", "ad");
    }
    url->query = std::move(parameters);
    return url;
}

std::vector<const Item*> matching_official_picks(const Query& query,
                                                 const std::vector<Item>& items) {
    const std::vector<std::string> words = search_words(query.search);
    // Without search words the picks lead only in the recommended order, as they would break a
    // list sorted by name or stars. With words they lead under any sort.
    if (words.empty() && !query.sort.empty() && query.sort != "recommended") {
        return {};
    }
    std::vector<std::pair<std::uint32_t, const Item*>> scored;
    for (const Item& item : items) {
        if (!is_pick_candidate(item)) {
            continue;
        }
        if (is_kind(query.kind) && query.kind != item.type) {
            continue;
        }
        if (!query.category.empty() && query.category != item.category) {
            continue;
        }
        // Without words each pick scores 1, so the stable sort below leaves them in list order.
        const std::uint32_t score = words.empty() ? 1 : score_item(item, words);
        if (score > 0) {
            // The result points into `items`, which must outlive it and stay unchanged.
            scored.emplace_back(score, &item);
        }
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const Item*> picks;
    picks.reserve(scored.size());
    for (const auto& [score, item] : scored) {
        picks.push_back(item);
    }
    return picks;
}

bool is_new_listing_row(const std::vector<const Item*>& picks, const Item& item) {
    return std::none_of(picks.begin(), picks.end(), [&](const Item* pick) {
        return pick->id == item.id ||
               (equal_ascii_case(pick->repo, item.repo) && equal_ascii_case(pick->name, item.name));
    });
}

std::vector<Item> append_new_listing_rows(std::uint64_t page, const std::vector<const Item*>& picks,
                                          std::vector<Item> items) {
    if (page != 0 || picks.empty()) {
        return items;
    }
    std::vector<Item> merged;
    merged.reserve(picks.size() + items.size());
    for (const Item* pick : picks) {
        merged.push_back(*pick);
    }
    // Rows are compared with the picks only, not with each other; query_live_catalog has already
    // dropped rows with a repeated id.
    for (Item& item : items) {
        if (is_new_listing_row(picks, item)) {
            merged.push_back(std::move(item));
        }
    }
    return merged;
}

CatalogPage finish_live_page(const LiveSite& site, const Query& query, std::vector<Item> items,
                             bool has_more, std::optional<std::uint64_t> site_total) {
    // Counts the earlier pages as full: page 2 with 10 rows gives 10 + 24 * 2 = 58. Limiting the
    // page to 100 keeps the product from overflowing.
    const std::uint64_t floor =
        items.size() + live_page_size * std::min(query.page, live_page_count);
    CatalogPage page;
    page.total = floor;
    // The counts know only categories, so a search or kind question cannot use them and relies on
    // the site's own total.
    if (!trim_white_space(query.search).empty() || is_kind(query.kind)) {
        const auto known = known_total(site, question_key(site.siteUrl, query), site_total);
        if (known && *known > total_cap) {
            page.total = total_cap;
            page.totalCapped = true;
        } else if (known) {
            page.total = std::max(floor, *known);
        }
    } else if (const auto counts = current_counts(site)) {
        // A category the counts do not list keeps the floor. One that is not a valid key was left
        // out of the request too, so the whole catalogue's total fits it.
        if (is_site_key(query.category)) {
            const auto found = counts->byCategory.find(query.category);
            if (found != counts->byCategory.end()) {
                page.total = std::max(floor, found->second);
            }
        } else {
            page.total = std::max(floor, counts->total);
        }
    }
    page.items = std::move(items);
    page.page = query.page;
    page.pageSize = live_page_size;
    page.hasMore = has_more;
    page.origin = "live";
    return page;
}

std::expected<CatalogPage, std::string> query_live_catalog(const LiveSite& site, const Query& query,
                                                           const std::vector<Item>& items) {
    // The largest value is refused because page + 1 would wrap to 0; other pages past the limit
    // get an empty page without a listing request.
    if (query.page == std::numeric_limits<std::uint64_t>::max()) {
        return std::unexpected(std::string(invalid_catalog_page_text));
    }
    if (query.page >= live_page_count) {
        return finish_live_page(site, query, {}, false, std::nullopt);
    }
    auto url = catalog_page_url(site.siteUrl, query);
    if (!url) {
        return std::unexpected(std::move(url.error()));
    }
    auto body = fetch_live_resource(site.live, url->serialize(), json_accept);
    if (!body) {
        return std::unexpected(std::move(body.error()));
    }
    const std::vector<const Item*> picks = matching_official_picks(query, items);
    auto listing = read_listing(*body);
    if (!listing) {
        return std::unexpected(listing.error().to_string());
    }
    const std::uint64_t asked = query.page + 1;
    // Page 0 or a page after the asked one is refused, because the site counts from 1 and should
    // not run ahead.
    if (listing->items.size() > live_page_size || listing->page == 0 || listing->page > asked) {
        return std::unexpected(std::string(invalid_catalog_page_text));
    }
    // An earlier page than asked is taken as the end of the list. Its rows are not used, since
    // they belong to a page already passed.
    if (listing->page < asked) {
        return finish_live_page(site, query, {}, false, std::nullopt);
    }
    // The hundredth page ends the list even if the site reports more, because no later page is
    // requested.
    const bool has_more = listing->more && asked != live_page_count;

    std::vector<Item> page_items;
    page_items.reserve(listing->items.size());
    for (ListingRow& row : listing->items) {
        auto record = live_record_from_row(site.live, std::move(row), items, site.siteUrl);
        if (!record) {
            continue;
        }
        // Two rows can become the same item, for instance when both match one embedded item; the
        // first is kept.
        const bool repeated =
            std::any_of(page_items.begin(), page_items.end(),
                        [&](const Item& item) { return item.id == record->item.id; });
        if (repeated) {
            continue;
        }
        // The item is copied before the record is moved into the cache on the next line.
        page_items.push_back(record->item);
        remember_live_record(site.live, std::move(*record));
    }

    CatalogPage page =
        finish_live_page(site, query, std::move(page_items), has_more, listing->total);
    page.items = append_new_listing_rows(query.page, picks, std::move(page.items));
    // Added on every page, not just the first, so the total does not change while paging: a site
    // total of 50 with 3 picks gives 53 throughout.
    if (!page.totalCapped) {
        page.total += picks.size();
    }
    return page;
}

} // namespace zuv::catalog
