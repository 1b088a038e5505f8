/*
 * Registers three commands on the command table. Each body takes the live catalogue out of the
 * shared catalogue state and hands it, with the site's base URL from the peer configuration, to
 * one fetch function. The page and market commands pass a failure on as the command's error text,
 * while the results command answers default results instead.
 */
#include "benchmark/bindings.hpp"

#include <expected>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/try.hpp"
#include "benchmark/leaderboard_read.hpp"
#include "benchmark/market_read.hpp"
#include "benchmark/results_read.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/live/live_fetch.hpp"
#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"

namespace zuv::benchmark {
namespace {

using dispatch::bind;

// The live catalogue is made by setup before any command runs; a state without one reads
// nothing.
std::expected<std::shared_ptr<const catalog::LiveCatalog>, std::string>
live_catalog_of(const catalog::CatalogState& catalogs) {
    // This test is what lets the bodies below dereference the pointer without checking it again.
    if (!catalogs.liveCatalog) {
        return std::unexpected(std::string(catalog::invalid_catalog_response_text));
    }
    return catalogs.liveCatalog;
}

} // namespace

void bind_benchmark_commands(dispatch::CommandBindings& bindings) {
    // Each body runs as a task on the pool and holds the live catalogue for its read.
    bind<"read_benchmark">(
        bindings,
        [](BenchmarkQuery query, catalog::CatalogState& catalogs,
           config::PeerConfig& peers) -> std::expected<BenchmarkPage, std::string> {
            const auto live = ZUV_TRY(live_catalog_of(catalogs));
            return fetch_benchmark_page(*live, peers.site, query);
        });
    bind<"benchmark_market">(bindings,
                             [](catalog::CatalogState& catalogs, config::PeerConfig& peers)
                                 -> std::expected<nlohmann::json, std::string> {
                                 const auto live = ZUV_TRY(live_catalog_of(catalogs));
                                 return fetch_benchmark_market(*live, peers.site);
                             });
    bind<"benchmark_results">(
        bindings,
        [](catalog::CatalogState& catalogs,
           config::PeerConfig& peers) -> std::expected<BenchmarkResults, std::string> {
            const auto live = live_catalog_of(catalogs);
            // `live` is an expected around a shared pointer, hence the two dereferences. Without a
            // catalogue the answer is the default record (30 days, zero counts, empty lists), just
            // as the fetch answers its own failures.
            return live ? fetch_benchmark_results(**live, peers.site) : BenchmarkResults{};
        });
}

} // namespace zuv::benchmark
