#pragma once
// The live catalogue, built once at start-up over the completed embedded catalogue and shared
// for the life of the process: the client through which the site's public pages are read,
// the indexes of the embedded items, the folder of kept live records and the records seen
// lately. Its client, indexes and folder never change; the rest is behind locks of its own,
// none of which is held while another is taken.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "catalog/forward.hpp"
#include "catalog/live/live_record.hpp"
#include "catalog/live/local_index.hpp"
#include "http/client.hpp"
#include "storage/guarded.hpp"

namespace zuv::catalog {

// The most records `recent` holds; the oldest go first.
inline constexpr std::size_t recent_capacity = 512;

// The site's last good per-category counts, and when they were asked for.
struct CatalogCounts {
    std::optional<std::chrono::steady_clock::time_point> refreshedAt;
    std::map<std::string, std::uint64_t> byCategory;
    std::uint64_t total = 0;
    std::optional<std::chrono::steady_clock::time_point> failedAt;
};

// The embedded items' ids to the position of the first item of each id.
struct EmbeddedIds {
    std::unordered_map<std::string, std::size_t> first;
    std::size_t itemCount = 0; // the size of the catalogue it was built from
};

class LiveCatalog {
public:
    LiveCatalog(std::filesystem::path cache_dir, http::HttpClient client_in, LocalIndex local,
                EmbeddedIds ids)
        : cacheDir(std::move(cache_dir)), client(std::move(client_in)),
          localIndex(std::move(local)), embeddedIds(std::move(ids)) {}

    const std::filesystem::path
        cacheDir; // "live-items" in the data folder, made by the first store
    const http::HttpClient client;
    const LocalIndex localIndex;
    const EmbeddedIds embeddedIds;
    // The locked parts change behind a shared, otherwise read-only catalogue.
    mutable storage::Guarded<std::deque<LiveRecord>> recent; // newest first, ids distinct
    mutable storage::Guarded<CatalogCounts> counts;
    // The last total the site gave per question.
    mutable storage::Guarded<std::unordered_map<std::string, std::uint64_t>> knownTotals;
};

// The live client: 3 s to connect, 7 s per request, redirects not followed.
http::ClientSettings live_client_settings();

// Fails with the HTTP client's text when the client cannot be built.
[[nodiscard]] std::expected<std::shared_ptr<LiveCatalog>, std::string>
new_live_catalog(const std::filesystem::path& data_dir, const Catalog& catalog,
                 http::ClientSettings settings = live_client_settings());

} // namespace zuv::catalog
