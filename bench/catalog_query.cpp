// The local catalogue query as the Browse screen runs it on every keystroke, on a generated
// catalogue of 20,000 and of 100,000 items. Each case reports its median (p50) over
// repetitions; the folded catalogue is built once per size, as the program builds it once.

#include "catalog/query/catalog_query.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "catalog/catalog.hpp"
#include "catalog/query/folded_catalog.hpp"
#include "catalog/query/local_query.hpp"

namespace {

using zuv::catalog::Catalog;
using zuv::catalog::FoldedCatalog;
using zuv::catalog::Item;
using zuv::catalog::Query;

constexpr const char* words[] = {
    "data",   "pdf",      "tools",    "agent",    "review",   "deploy",    "test",    "cloud",
    "search", "design",   "report",   "sheet",    "server",   "git",       "docs",    "image",
    "audit",  "security", "python",   "rust",     "query",    "browser",   "mail",    "slack",
    "notes",  "chart",    "invoice",  "schedule", "monitor",  "translate", "convert", "summary",
    "kod",    "belge",    "güvenlik", "tarayıcı", "İstanbul", "çeviri",    "ΣΥΝΟΨΗ",  "workflow",
};
constexpr std::size_t word_count = sizeof words / sizeof words[0];

// The same catalogue for the same size on every run: about 1,000 publishers, names of two or
// three words, descriptions of 20 to 40 words (one in ten with non-ASCII words), tags, and a
// star count on two items of three.
std::shared_ptr<const Catalog> generated_catalog(std::size_t size) {
    std::mt19937_64 random(20'000);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const auto word = [&](bool ascii) {
        return std::string(words[pick(ascii ? word_count - 8 : word_count)]);
    };
    auto catalog = std::make_shared<Catalog>();
    catalog->source = "generated";
    catalog->generatedAt = "2026-01-01T00:00:00Z";
    catalog->items.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        Item item;
        const bool ascii = pick(10) != 0;
        const std::size_t publisher = pick(1000);
        item.author = "owner" + std::to_string(publisher);
        item.repo = pick(5) == 0 ? std::string() : item.author + "/repo" + std::to_string(pick(4));
        item.name = word(true) + "-" + word(ascii) + (pick(2) == 0 ? "-" + word(true) : "");
        item.type = pick(4) == 0 ? "mcp" : "skill";
        item.id = item.type + ":" + item.repo + ":" + item.name + "-" + std::to_string(i);
        const std::size_t length = 20 + pick(21);
        for (std::size_t w = 0; w < length; ++w) {
            item.description += (w == 0 ? "" : " ") + word(ascii);
        }
        item.description += ".";
        item.source = "https://github.com/" + item.repo;
        for (std::size_t t = 0; t < 3; ++t) {
            item.tags.push_back(word(true));
        }
        item.category = words[pick(8)];
        if (pick(3) != 0) {
            item.stars = random() % 50'000;
        }
        catalog->items.push_back(std::move(item));
    }
    return catalog;
}

const FoldedCatalog& folded_catalog(std::size_t size) {
    static std::map<std::size_t, std::unique_ptr<FoldedCatalog>> built;
    auto& slot = built[size];
    if (!slot) {
        slot = std::make_unique<FoldedCatalog>(generated_catalog(size));
    }
    return *slot;
}

Query query_with(const std::string& search, const std::string& sort) {
    Query query;
    query.search = search;
    query.sort = sort;
    query.pageSize = 24;
    return query;
}

void run_query(benchmark::State& state, const Query& query) {
    const FoldedCatalog& folded = folded_catalog(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto page = zuv::catalog::query_local_catalog(folded.entries(), query, {});
        benchmark::DoNotOptimize(page);
        state.counters["total"] = static_cast<double>(page.total);
    }
}

void BM_Recommended(benchmark::State& state) {
    run_query(state, query_with("", "recommended"));
}
void BM_OneCommonWord(benchmark::State& state) {
    run_query(state, query_with("data", "recommended"));
}
void BM_WordMatchingNothing(benchmark::State& state) {
    run_query(state, query_with("zzqx", "recommended"));
}
void BM_ThreeWords(benchmark::State& state) {
    run_query(state, query_with("data pdf tools", "recommended"));
}
void BM_SortByStars(benchmark::State& state) {
    run_query(state, query_with("", "stars"));
}
void BM_SortByName(benchmark::State& state) {
    run_query(state, query_with("", "name"));
}

// Favourites-only, as the command answers it: the favourites catalogue is built for every
// query (no live catalogue here, so no cached live items are looked up).
void BM_FavoritesOnly(benchmark::State& state) {
    const FoldedCatalog& folded = folded_catalog(static_cast<std::size_t>(state.range(0)));
    zuv::catalog::FoldedCatalogCache cache;
    zuv::storage::Workspace workspace;
    workspace.catalog = folded.shared();
    const auto& items = folded.catalog().items;
    for (std::size_t i = 0; i < 10'000; ++i) {
        workspace.store.favorites.push_back(items[(i * 7919) % items.size()].id);
    }
    Query query = query_with("", "recommended");
    query.favoritesOnly = true;
    zuv::catalog::query_local_catalog(workspace, query, nullptr, cache); // folds once
    for (auto _ : state) {
        auto page = zuv::catalog::query_local_catalog(workspace, query, nullptr, cache);
        benchmark::DoNotOptimize(page);
        state.counters["total"] = static_cast<double>(page.total);
    }
}

// The one-time fold of the whole catalogue.
void BM_FoldCatalog(benchmark::State& state) {
    const auto catalog = generated_catalog(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        FoldedCatalog folded(catalog);
        benchmark::DoNotOptimize(folded);
    }
}

#define CATALOG_CASE(name)                                                                         \
    BENCHMARK(name)                                                                                \
        ->Arg(20'000)                                                                              \
        ->Arg(100'000)                                                                             \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Repetitions(5)                                                                           \
        ->ReportAggregatesOnly(true)

CATALOG_CASE(BM_Recommended);
CATALOG_CASE(BM_OneCommonWord);
CATALOG_CASE(BM_WordMatchingNothing);
CATALOG_CASE(BM_ThreeWords);
CATALOG_CASE(BM_SortByStars);
CATALOG_CASE(BM_SortByName);
CATALOG_CASE(BM_FavoritesOnly);
BENCHMARK(BM_FoldCatalog)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
