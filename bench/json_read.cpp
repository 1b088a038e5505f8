// Reading the catalogue document in strict mode straight into records, beside two anchors of
// the same bytes: simdjson's DOM parser (warm: one parser reused, as a program that reads many
// documents keeps it; cold: a new parser for every read, as a program that reads the
// catalogue once at start-up meets it) and nlohmann::json::parse. The documents are the
// shipped catalogue (4,880 items) and its items repeated under new ids up to 20,000 and
// 100,000 items, so the larger ones keep the shipped proportions of texts, escapes and
// recipes. Prints each size's times, the ratios to simdjson (targets: warm at most 2.5, cold at
// most 1.5; also the read with the freeing of its records, and the read with the first use of
// every install recipe, which the read keeps as text, against warm simdjson) and, at
// 20,000 items, the peak heap of ours against nlohmann's (target: at most 1). The tokenizer's
// pass alone (every value skipped) is shown against warm simdjson too. Run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true, the ratios are of the
// medians of interleaved rounds. Built without simdjson (libsimdjson-dev), it measures ours alone.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#if ZUV_BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include "catalog/catalog.hpp"
#include "catalog/embedded_documents.hpp"
#include "json/json.hpp"
#include "json/reader.hpp"
#include "json/record.hpp"
#include "support/counted_heap.hpp"
#include "support/summary_reporter.hpp"

namespace {

using zuv::catalog::Catalog;

constexpr std::size_t shipped_size = 4'880;
constexpr std::size_t sizes[] = {shipped_size, 20'000, 100'000};

Catalog read_or_exit(std::string_view text) {
    auto catalog = zuv::catalog::read_catalog(text);
    if (!catalog) {
        std::fprintf(stderr, "%s\n", catalog.error().to_string().c_str());
        std::exit(1);
    }
    return std::move(*catalog);
}

// The shipped document itself, or its items repeated up to `size` under new ids.
std::string make_document(std::size_t size) {
    const std::string_view shipped = zuv::catalog::embedded_catalog_document();
    if (size == shipped_size)
        return std::string(shipped);
    Catalog catalog = read_or_exit(shipped);
    const std::size_t originals = catalog.items.size();
    catalog.items.reserve(size);
    for (std::size_t i = 0; catalog.items.size() < size; ++i) {
        auto item = catalog.items[i % originals];
        item.id += "#" + std::to_string(i / originals + 1);
        catalog.items.push_back(std::move(item));
    }
    catalog.items.resize(size);
    return zuv::json::dump(catalog);
}

struct Document {
    std::string text;
#if ZUV_BENCH_SIMDJSON
    simdjson::padded_string padded; // simdjson's copy with its padding, made outside the timing
#endif
};

const Document& document(std::size_t size) {
    static std::map<std::size_t, Document> made;
    auto [slot, added] = made.try_emplace(size);
    if (added) {
        slot->second.text = make_document(size);
#if ZUV_BENCH_SIMDJSON
        slot->second.padded = simdjson::padded_string(slot->second.text);
#endif
    }
    return slot->second;
}

#if ZUV_BENCH_SIMDJSON
std::size_t items_of(simdjson::dom::parser& parser, const simdjson::padded_string& text) {
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS)
        std::abort();
    simdjson::dom::array items;
    if (root["items"].get_array().get(items) != simdjson::SUCCESS)
        std::abort();
    return items.size();
}

#endif

void set_bytes(benchmark::State& state, const Document& doc) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.text.size()));
}

// The read alone: the records are freed with the clock stopped, as simdjson's warm parser keeps
// its memory (the program reads the catalogue once and keeps it).
void BM_ReadCatalogRecords(benchmark::State& state) {
    const Document& doc = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Catalog catalog = read_or_exit(doc.text);
        benchmark::DoNotOptimize(catalog.items.size());
        state.PauseTiming();
        catalog = Catalog();
        state.ResumeTiming();
    }
    set_bytes(state, doc);
}

// The read and the freeing of its records, which the next read's allocations also pay for
// (the allocator gathers the freed small blocks on a later large request).
void BM_ReadAndFreeCatalogRecords(benchmark::State& state) {
    const Document& doc = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(read_or_exit(doc.text).items.size());
    set_bytes(state, doc);
}

// The read, then the first use of every item's install recipe (each decoded from the text the
// read kept): what a pass that needs them all pays beside the read alone.
void BM_ReadCatalogRecordsAndUseEveryRecipe(benchmark::State& state) {
    const Document& doc = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Catalog catalog = read_or_exit(doc.text);
        std::size_t members = 0;
        for (const auto& item : catalog.items) {
            if (item.install)
                members += item.install->size();
        }
        benchmark::DoNotOptimize(members);
        state.PauseTiming();
        catalog = Catalog();
        state.ResumeTiming();
    }
    set_bytes(state, doc);
}

// The tokenizer alone: every value passed over, nothing built.
void BM_SkipDocument(benchmark::State& state) {
    const Document& doc = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        zuv::json::Reader reader(doc.text, zuv::json::strict(127));
        if (!reader.skip_value() || !reader.finish())
            std::abort();
        benchmark::DoNotOptimize(reader.offset());
    }
    set_bytes(state, doc);
}

#if ZUV_BENCH_SIMDJSON
void BM_SimdjsonWarm(benchmark::State& state) {
    const Document& doc = document(static_cast<std::size_t>(state.range(0)));
    simdjson::dom::parser parser;
    items_of(parser, doc.padded);
    for (auto _ : state)
        benchmark::DoNotOptimize(items_of(parser, doc.padded));
    set_bytes(state, doc);
}

void BM_SimdjsonCold(benchmark::State& state) {
    const Document& doc = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        simdjson::dom::parser parser;
        benchmark::DoNotOptimize(items_of(parser, doc.padded));
    }
    set_bytes(state, doc);
}

#endif

void BM_NlohmannParse(benchmark::State& state) {
    const Document& doc = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(doc.text)["items"].size());
    set_bytes(state, doc);
}

// The three readers in turn at each size, so that a busy machine slows them alike.
void register_benchmarks() {
    const auto add = [](const char* name, void (*run)(benchmark::State&), std::size_t size) {
        benchmark::RegisterBenchmark(name, run)
            ->Arg(static_cast<std::int64_t>(size))
            ->Unit(benchmark::kMillisecond);
    };
    for (const std::size_t size : sizes) {
        add("BM_ReadCatalogRecords", BM_ReadCatalogRecords, size);
        add("BM_ReadAndFreeCatalogRecords", BM_ReadAndFreeCatalogRecords, size);
        add("BM_ReadCatalogRecordsAndUseEveryRecipe", BM_ReadCatalogRecordsAndUseEveryRecipe, size);
        add("BM_SkipDocument", BM_SkipDocument, size);
#if ZUV_BENCH_SIMDJSON
        add("BM_SimdjsonWarm", BM_SimdjsonWarm, size);
        add("BM_SimdjsonCold", BM_SimdjsonCold, size);
#endif
    }
    add("BM_NlohmannParse", BM_NlohmannParse, 20'000);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const std::size_t size : sizes)
        std::printf("document: %zu items, %zu bytes\n", size, document(size).text.size());
    register_benchmarks();

    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

#if !ZUV_BENCH_SIMDJSON
    std::printf("\nbuilt without simdjson: the anchor and the ratios are not measured\n");
#endif
    std::printf("\n%9s %12s %12s %12s %12s %12s %14s %12s %14s\n", "items", "records ms",
                "simd warm", "simd cold", "warm ratio", "cold ratio", "+ free ratio", "skip ratio",
                "+ recipes ratio");
    for (const std::size_t size : sizes) {
        const std::string arg = "/" + std::to_string(size);
        const double ours = reporter.median_or_time("BM_ReadCatalogRecords" + arg);
        const double warm = reporter.median_or_time("BM_SimdjsonWarm" + arg);
        const double cold = reporter.median_or_time("BM_SimdjsonCold" + arg);
        const double with_free = reporter.median_or_time("BM_ReadAndFreeCatalogRecords" + arg);
        const double skip = reporter.median_or_time("BM_SkipDocument" + arg);
        const double with_recipes =
            reporter.median_or_time("BM_ReadCatalogRecordsAndUseEveryRecipe" + arg);
        if (ours == 0 || warm == 0 || cold == 0)
            continue;
        std::printf("%9zu %12.3f %12.3f %12.3f %12.2f %12.2f %14.2f %12.2f %14.2f\n", size, ours,
                    warm, cold, ours / warm, ours / cold, with_free / warm, skip / warm,
                    with_recipes / warm);
    }
    const double nlohmann_ms = reporter.median_or_time("BM_NlohmannParse/20000");
    const double ours_ms = reporter.median_or_time("BM_ReadCatalogRecords/20000");
    if (nlohmann_ms > 0 && ours_ms > 0)
        std::printf("time ratio at 20000 items (records / nlohmann): %.3f\n",
                    ours_ms / nlohmann_ms);
    const Document& doc = document(20'000);
    const std::size_t ours_peak =
        zuv::bench::peak_heap_of([&] { return read_or_exit(doc.text).items.size(); });
    const std::size_t theirs_peak =
        zuv::bench::peak_heap_of([&] { return nlohmann::json::parse(doc.text)["items"].size(); });
    std::printf("peak heap at 20000 items: records %.2f MB, nlohmann %.2f MB, ratio %.3f\n",
                static_cast<double>(ours_peak) / 1e6, static_cast<double>(theirs_peak) / 1e6,
                static_cast<double>(ours_peak) / static_cast<double>(theirs_peak));
    benchmark::Shutdown();
    return 0;
}
