// The catalogue key index as setup builds it: from the embedded catalogue and from a generated
// catalogue of 50,000 items (one name slug in twenty shared with another item, one item in ten
// linked to the site), then 100,000 name lookups. The build reports the heap the index holds
// once built ("index_heap_MiB"); each case reports its median over repetitions.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "catalog/catalog.hpp"
#include "catalog/embedded_documents.hpp"
#include "catalog/startup_catalog.hpp"
#include "reports/measurement/keys.hpp"

namespace {

using zuv::catalog::Item;
using zuv::reports::measurement::build_catalogue_key_index;
using zuv::reports::measurement::CatalogueKeyIndex;

constexpr std::string_view site_host = "zuvskills.example";

const std::vector<Item>& embedded_items() {
    static const std::vector<Item> items = [] {
        auto catalog = zuv::catalog::read_embedded_catalog(
            zuv::catalog::embedded_catalog_document(), "registry.example");
        return catalog ? std::move(catalog->items) : std::vector<Item>{};
    }();
    return items;
}

const std::vector<Item>& generated_items() {
    static const std::vector<Item> items = [] {
        std::mt19937_64 random(50'000);
        std::vector<Item> made;
        made.reserve(50'000);
        for (std::size_t i = 0; i < 50'000; ++i) {
            Item item;
            // One in twenty takes the name of the item before it, so both lose the name key.
            const bool duplicate = i > 0 && random() % 20 == 0;
            item.name =
                duplicate ? made.back().name
                          : "Tool " + std::to_string(i) + " for " + std::to_string(random() % 1000);
            item.type = random() % 4 == 0 ? "mcp" : "skill";
            item.repo = "owner" + std::to_string(random() % 2000) + "/repo" + std::to_string(i);
            item.id = item.type + ":" + item.repo;
            if (random() % 10 == 0) {
                item.source = "https://zuvskills.example/k/linked-" + std::to_string(i);
            } else {
                item.source = "https://github.com/" + item.repo;
            }
            made.push_back(std::move(item));
        }
        return made;
    }();
    return items;
}

// The heap the allocator has handed out and not taken back.
std::size_t heap_in_use() {
    return mallinfo2().uordblks;
}

void build_index(benchmark::State& state, const std::vector<Item>& items) {
    std::size_t held = 0;
    for (auto _ : state) {
        const std::size_t before = heap_in_use();
        auto index =
            std::make_unique<CatalogueKeyIndex>(build_catalogue_key_index(items, site_host));
        benchmark::DoNotOptimize(index->key_count);
        held = std::max(held, heap_in_use() - before);
        state.PauseTiming();
        index.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["index_heap_MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
}

void BM_BuildFromEmbeddedCatalogue(benchmark::State& state) {
    build_index(state, embedded_items());
}

void BM_BuildFromFiftyThousandItems(benchmark::State& state) {
    build_index(state, generated_items());
}

// 100,000 lookups of names the index holds, holds under another case, or does not hold.
void BM_HundredThousandLookups(benchmark::State& state) {
    const std::vector<Item>& items = generated_items();
    const CatalogueKeyIndex index = build_catalogue_key_index(items, site_host);
    std::mt19937_64 random(7);
    std::vector<std::string> names;
    names.reserve(100'000);
    for (std::size_t i = 0; i < 100'000; ++i) {
        const Item& item = items[random() % items.size()];
        names.push_back(i % 3 == 0 ? item.name : i % 3 == 1 ? "TOOL " + item.name : "missing");
    }
    std::size_t found = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            found += zuv::reports::measurement::lookup_catalogue_key(index, "skill", name) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100'000);
}

BENCHMARK(BM_BuildFromEmbeddedCatalogue)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildFromFiftyThousandItems)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HundredThousandLookups)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
