// Reading a catalogue-shaped document (20,000 items, about 10 MB, one line) in
// strict mode straight into records, against nlohmann::json::parse of the same bytes.
// Prints the time and the peak heap of both and their ratios; the target is a time ratio and a
// memory ratio of at most 1.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "catalog/catalog.hpp"
#include "catalog/item.hpp"
#include "json/json.hpp"
#include "json/record.hpp"
#include "support/summary_reporter.hpp"

// ---- heap accounting: bytes live now and the peak since the last reset. The replaced global
// operators pair malloc with free themselves; GCC cannot see that once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<std::size_t> live_bytes{0};
std::atomic<std::size_t> peak_bytes{0};

void count_allocation(void* p) {
    if (p == nullptr)
        return;
    const std::size_t now = live_bytes.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = peak_bytes.load();
    while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
    }
}
void count_release(void* p) {
    if (p != nullptr)
        live_bytes.fetch_sub(malloc_usable_size(p));
}
} // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    count_allocation(p);
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    count_release(p);
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// The program's own catalogue records.
using zuv::catalog::Catalog;
using zuv::catalog::Item;

// A document of the embedded catalogue's form: skills and MCP servers, recipes on about 40%,
// Turkish texts, escapes in descriptions, tags, licences and star counts.
std::string make_catalogue(std::size_t items) {
    std::mt19937 rng(3101);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    static const char* const words[] = {
        "agent",  "skill", "workflow", "veri",   "analiz", "güvenlik",  "kod",   "review",
        "deploy", "cloud", "içerik",   "yazı",   "SEO",    "pazarlama", "test",  "debug",
        "şablon", "API",   "MCP",      "sunucu", "araç",   "otomasyon", "rapor", "özet"};
    static const char* const categories[] = {"ajan",   "veri",   "finans", "kod",      "pazarlama",
                                             "icerik", "devops", "diger",  "guvenlik", "sosyal"};
    const auto sentence = [&](std::size_t length) {
        std::string s;
        while (s.size() < length) {
            if (!s.empty())
                s += pick(40) == 0 ? "\n" : (pick(60) == 0 ? " \"q\" " : " ");
            s += words[pick(std::size(words))];
        }
        return s;
    };
    Catalog catalog;
    catalog.source = "ZUV skills yerel katalog arşivi";
    catalog.generatedAt = "2026-11-08T15:58:35.116354Z";
    catalog.items.reserve(items);
    for (std::size_t i = 0; i < items; ++i) {
        Item item;
        const bool skill = i % 2 == 0;
        const std::string owner = "owner" + std::to_string(pick(900));
        const std::string repo = "repo-" + std::to_string(pick(5000));
        if (skill) {
            item.id = "skill:" + owner + "/" + repo + ":skills/" + words[pick(std::size(words))] +
                      std::to_string(i) + "/SKILL.md";
            item.type = "skill";
        } else {
            item.id = "mcp:io.github." + owner + "/" + repo + "-" + std::to_string(i);
            item.type = "mcp";
        }
        item.name = sentence(8 + pick(40));
        item.description = sentence(30 + pick(260));
        item.author = owner;
        item.repo = pick(2) == 0 ? owner + "/" + repo : "";
        item.source = "https://github.com/" + owner + "/" + repo;
        for (std::size_t t = pick(6); t > 0; --t)
            item.tags.emplace_back(words[pick(std::size(words))]);
        if (pick(5) < 2) {
            item.install = skill ? nlohmann::json{{"kind", "skill"},
                                                  {"repo", owner + "/" + repo},
                                                  {"revision", std::string(40, 'a' + pick(6))},
                                                  {"directory", "skills/x"}}
                                 : nlohmann::json{{"kind", "mcp"},
                                                  {"config",
                                                   {{"type", "http"},
                                                    {"url", "https://" + repo + ".example/mcp"}}}};
        }
        item.featured = i < 3;
        if (pick(30) == 0)
            item.license = "MIT";
        item.category = categories[pick(std::size(categories))];
        if (pick(3) == 0)
            item.stars = pick(120000);
        catalog.items.push_back(std::move(item));
    }
    return zuv::json::dump(catalog);
}

const std::string& document() {
    static const std::string doc = make_catalogue(20000);
    return doc;
}

std::size_t read_records() {
    auto catalog = zuv::json::read<Catalog>(document(), zuv::json::strict(127));
    if (!catalog) {
        std::fprintf(stderr, "%s\n", catalog.error().to_string().c_str());
        std::abort();
    }
    return catalog->items.size();
}

std::size_t parse_nlohmann() {
    const auto value = nlohmann::json::parse(document());
    return value["items"].size();
}

void BM_ReadCatalogRecords(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(read_records());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_ReadCatalogRecords)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_nlohmann());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

template <class F>
std::size_t peak_heap_of(F&& f) {
    const std::size_t base = live_bytes.load();
    peak_bytes.store(base);
    benchmark::DoNotOptimize(f());
    return peak_bytes.load() - base;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string& doc = document();
    std::printf("document: %zu bytes, 20000 items\n", doc.size());

    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::size_t ours_peak = peak_heap_of(read_records);
    const std::size_t theirs_peak = peak_heap_of(parse_nlohmann);
    const double ours_ms = reporter.times["BM_ReadCatalogRecords"];
    const double theirs_ms = reporter.times["BM_NlohmannParse"];
    std::printf("\nstrict read into records: %.2f ms, peak heap %.2f MB\n", ours_ms,
                static_cast<double>(ours_peak) / 1e6);
    std::printf("nlohmann::json::parse:    %.2f ms, peak heap %.2f MB\n", theirs_ms,
                static_cast<double>(theirs_peak) / 1e6);
    if (theirs_ms > 0)
        std::printf("time ratio (records / nlohmann): %.3f\n", ours_ms / theirs_ms);
    std::printf("peak heap ratio (records / nlohmann): %.3f\n",
                static_cast<double>(ours_peak) / static_cast<double>(theirs_peak));
    benchmark::Shutdown();
    return 0;
}
