// Deriving the registry recipes of the shipped catalogue at start-up: the prefix rule (a plain
// registry page is sliced, only other spellings parsed) against parsing every source as a URL,
// and the derived recipe as its small struct against its JSON form.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "catalog/catalog.hpp"
#include "catalog/embedded_documents.hpp"
#include "catalog/item.hpp"
#include "catalog/registry_recipe.hpp"
#include "url/url.hpp"

namespace {

using zuv::catalog::Item;

constexpr std::string_view host = "clawhub.ai";

const std::vector<Item>& shipped_items() {
    static const std::vector<Item> items = [] {
        auto catalog = zuv::catalog::read_catalog(zuv::catalog::embedded_catalog_document());
        return catalog ? catalog->items : std::vector<Item>{};
    }();
    return items;
}

// Each source through the URL parser, the cost the prefix rule avoids.
void BM_ParseEverySource(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t parsed = 0;
        for (const Item& item : shipped_items()) {
            if (item.type == "skill" && !item.install) {
                parsed += zuv::url::parse_url(item.source).has_value() ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseEverySource)->Unit(benchmark::kMillisecond);

// Derives every missing recipe as `derive` gives it.
template <class Derive>
void derive_all(benchmark::State& state, Derive derive) {
    for (auto _ : state) {
        std::size_t derived = 0;
        for (const Item& item : shipped_items()) {
            if (!item.install) {
                derived += derive(item).has_value() ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(derived);
    }
}

void BM_PrefixRuleStruct(benchmark::State& state) {
    derive_all(state,
               [](const Item& item) { return zuv::catalog::registry_recipe_of(item, host); });
}
BENCHMARK(BM_PrefixRuleStruct)->Unit(benchmark::kMillisecond);

void BM_PrefixRuleJson(benchmark::State& state) {
    derive_all(state,
               [](const Item& item) { return zuv::catalog::clawhub_recipe_from_url(item, host); });
}
BENCHMARK(BM_PrefixRuleJson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
